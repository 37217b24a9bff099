// A real, empty folder for one test under Wine, named as players name theirs
// (blanks and non-ASCII letters), removed with its contents afterwards.
#pragma once

#include <string>
#include <vector>

class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const std::wstring &path() const { return path_; }

    // Keeps a file open, sharing only reading, until the folder goes: it can
    // then be read but not written, replaced, moved or deleted. (A read-only
    // attribute would not do: Wine running as root writes such files.)
    void HoldOpen(const std::wstring &path);

  private:
    std::wstring path_;
    std::vector<void *> held_;
};
