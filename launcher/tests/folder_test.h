// A test fixture over one file system under test and its empty folder.
#pragma once

#include "file_systems_under_test.h"

#include <gtest/gtest.h>

class FolderTest : public testing::TestWithParam<FileSystemMaker> {
  protected:
    void SetUp() override { under_ = GetParam().make(); }
    FileSystem &fs() { return *under_.fs; }
    std::wstring At(const std::wstring &relative) const { return under_.root + L"\\" + relative; }
    void Put(const std::wstring &relative, std::string_view bytes) {
        ASSERT_TRUE(PutFile(fs(), At(relative), bytes));
    }
    // A file of `size` bytes that begins with `prefix`.
    void PutSized(const std::wstring &relative, size_t size, std::string_view prefix = {}) {
        std::string bytes(size, '\0');
        bytes.replace(0, std::min(prefix.size(), size), prefix.substr(0, size));
        Put(relative, bytes);
    }
    std::string Read(const std::wstring &relative) {
        std::string bytes;
        EXPECT_TRUE(fs().ReadWholeFile(At(relative), bytes)) << testing::PrintToString(relative);
        return bytes;
    }

    FileSystemUnderTest under_;
};

// Names each instance after its file system.
#define INSTANTIATE_ON_FILE_SYSTEMS(suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(On, suite, testing::ValuesIn(FileSystemsUnderTest()),                           \
                             [](const auto &info) { return std::string(info.param.name); })
