// The in-memory file system of the native tests and the fuzz targets.
#include "doubles/memory_file_system.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps files and folders as nodes in one flat map, keyed by the path with its components joined
// and its letters folded. Public methods turn a path into a key first, then look up or change the
// node, so spellings that differ in case or separator reach the same entry. The tree exists only
// in the keys: a parent is found by cutting the last component off. Creating, moving and copying
// share one check of the target, while the set-up methods bypass it. Writers and readers refer
// back to the stored nodes, so the file system must outlive them.
bool IsSeparator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

// Case folding for ASCII and Latin-1 letters, enough for the names the tests use.
wchar_t FoldCase(wchar_t c) {
    if (c >= L'A' && c <= L'Z') return static_cast<wchar_t>(c + 32);
    // 0xD7 is the multiplication sign, which sits among the Latin-1 capitals but has no lower
    // case; the other codes in this range have theirs 32 higher.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);
    return c;
}

std::vector<std::wstring> Components(const std::wstring &path) {
    std::vector<std::wstring> parts;
    std::wstring part;
    for (wchar_t c : path) {
        if (IsSeparator(c)) {
            // Empty parts are dropped, so doubled, leading and trailing separators have no effect
            // on the result. The clear that follows gives the moved-from string a known state
            // again.
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

std::wstring LastComponent(const std::wstring &path) {
    std::vector<std::wstring> parts = Components(path);
    return parts.empty() ? std::wstring() : parts.back();
}

// '*' matches any run of characters, '?' any one; letters compare folded.
bool WildcardMatch(std::wstring_view pattern, std::wstring_view name) {
    if (pattern.empty()) return name.empty();
    // A star either matches nothing, or takes one character and stays in the pattern. For "*.bin"
    // against "a.bin", the first branch fails on '.' against 'a', the second takes the 'a', and
    // the rest then matches.
    if (pattern[0] == L'*')
        return WildcardMatch(pattern.substr(1), name) ||
               (!name.empty() && WildcardMatch(pattern, name.substr(1)));
    if (name.empty()) return false;
    if (pattern[0] != L'?' && FoldCase(pattern[0]) != FoldCase(name[0])) return false;
    return WildcardMatch(pattern.substr(1), name.substr(1));
}

} // namespace

size_t BytesReader::ReadAt(int64_t offset, void *buffer, size_t count) {
    // The sign is tested before the cast, since a negative offset would turn into a huge unsigned
    // one. Refusing offsets at or past the end also keeps the subtraction below from wrapping.
    if (offset < 0 || static_cast<uint64_t>(offset) >= bytes_.size()) return 0;
    const size_t n = std::min(count, bytes_.size() - static_cast<size_t>(offset));
    std::memcpy(buffer, bytes_.data() + offset, n);
    return n;
}

class MemoryFileSystem::Writer : public FileWriter {
  public:
    Writer(MemoryFileSystem &fs, std::wstring key) : fs_(fs), key_(std::move(key)) {}
    bool Write(std::string_view bytes) override {
        // The node is looked up again for each write instead of being held by pointer, so a writer
        // whose file has been removed or moved away fails cleanly. One failure is remembered and
        // makes later writes and Close fail too.
        Node *node = fs_.NodeAt(key_);
        if (!node || node->failWrites) failed_ = true;
        if (!failed_) node->bytes.append(bytes);
        return !failed_;
    }
    bool Close() override { return !failed_; }

  private:
    MemoryFileSystem &fs_;
    std::wstring key_;
    bool failed_ = false;
};

MemoryFileSystem::MemoryFileSystem() = default;

std::wstring MemoryFileSystem::Key(const std::wstring &path) {
    std::wstring key;
    for (const std::wstring &part : Components(path)) {
        if (!key.empty()) key += L'\\';
        for (wchar_t c : part)
            key += FoldCase(c);
    }
    return key;
}

std::wstring MemoryFileSystem::ParentKey(const std::wstring &key) {
    const size_t cut = key.rfind(L'\\');
    return cut == std::wstring::npos ? std::wstring() : key.substr(0, cut);
}

MemoryFileSystem::Node *MemoryFileSystem::NodeAt(const std::wstring &key) {
    auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : &it->second;
}

const MemoryFileSystem::Node *MemoryFileSystem::NodeAt(const std::wstring &key) const {
    auto it = nodes_.find(key);
    return it == nodes_.end() ? nullptr : &it->second;
}

// A file may be created at a key whose parent is a folder (a drive has none)
// and that holds no folder and no read-only file.
bool MemoryFileSystem::CanReplaceFileAt(const std::wstring &key) const {
    if (key.empty()) return false;
    const std::wstring parent = ParentKey(key);
    const Node *folder = NodeAt(parent);
    if (!parent.empty() && (!folder || !folder->isFolder)) return false;
    const Node *node = NodeAt(key);
    return !node || (!node->isFolder && !node->readOnly);
}

void MemoryFileSystem::AddParents(const std::wstring &key) {
    std::wstring parent = ParentKey(key);
    std::vector<std::wstring> missing;
    // Climbs until an existing ancestor or the drive is passed. For c:\a\b\f in an empty map it
    // collects c:\a\b, c:\a and c:. The names come from the folded key, so Find reports such
    // folders in lower case.
    for (; !parent.empty() && !NodeAt(parent); parent = ParentKey(parent))
        missing.push_back(parent);
    for (const std::wstring &folder : missing)
        nodes_[folder] = Node{LastComponent(folder), true, false, false, {}};
}

void MemoryFileSystem::AddFile(const std::wstring &path, std::string bytes) {
    const std::wstring key = Key(path);
    AddParents(key);
    // Replaces whatever the key held and clears its flags, so SetReadOnly and FailWritesTo have to
    // come after this call.
    nodes_[key] = Node{LastComponent(path), false, false, false, std::move(bytes)};
}

void MemoryFileSystem::AddFolder(const std::wstring &path) {
    const std::wstring key = Key(path);
    AddParents(key);
    nodes_[key] = Node{LastComponent(path), true, false, false, {}};
}

void MemoryFileSystem::SetReadOnly(const std::wstring &path, bool readOnly) {
    if (Node *node = NodeAt(Key(path))) node->readOnly = readOnly;
}

void MemoryFileSystem::FailWritesTo(const std::wstring &path) {
    const std::wstring key = Key(path);
    // The flag needs a node to live on, so a missing file is created empty and is visible to
    // Attributes and Content before anything is written.
    if (!NodeAt(key)) AddFile(path, {});
    NodeAt(key)->failWrites = true;
}

std::optional<std::string> MemoryFileSystem::Content(const std::wstring &path) const {
    const Node *node = NodeAt(Key(path));
    if (!node || node->isFolder) return std::nullopt;
    return node->bytes;
}

std::optional<FileAttributes> MemoryFileSystem::Attributes(const std::wstring &path) const {
    const Node *node = NodeAt(Key(path));
    if (!node) return std::nullopt;
    return FileAttributes{node->isFolder, node->readOnly, node->isFolder ? 0 : int64_t(node->bytes.size())};
}

bool MemoryFileSystem::ReadWholeFile(const std::wstring &path, std::string &bytes) const {
    const std::optional<std::string> content = Content(path);
    // On failure the caller's string is emptied, not left with its earlier content.
    bytes = content.value_or(std::string());
    return content.has_value();
}

std::unique_ptr<FileReader> MemoryFileSystem::OpenForReading(const std::wstring &path) const {
    const Node *node = NodeAt(Key(path));
    if (!node || node->isFolder) return nullptr;
    // The reader views the node's own bytes without copying them, so the file must not be
    // rewritten or removed while the reader is in use.
    return std::make_unique<BytesReader>(node->bytes);
}

std::unique_ptr<FileWriter> MemoryFileSystem::CreateForWriting(const std::wstring &path) {
    const std::wstring key = Key(path);
    if (!CanReplaceFileAt(key)) return nullptr;
    Node &node = nodes_[key];
    // The flag is saved before the node is overwritten; otherwise opening the file would undo
    // FailWritesTo. Opening truncates at once, before the first Write.
    const bool failWrites = node.failWrites;
    node = Node{LastComponent(path), false, false, failWrites, {}};
    return std::make_unique<Writer>(*this, key);
}

bool MemoryFileSystem::MoveReplacing(const std::wstring &from, const std::wstring &to) {
    const std::wstring fromKey = Key(from), toKey = Key(to);
    const Node *source = NodeAt(fromKey);
    if (!source || source->isFolder || source->readOnly || !CanReplaceFileAt(toKey)) return false;
    // Returns before the erase below, which would otherwise take away the very entry being moved.
    if (fromKey == toKey) return true;
    // Copied out first because source points into the map and dangles after the erase.
    Node moved = *source;
    moved.name = LastComponent(to);
    nodes_.erase(fromKey);
    nodes_[toKey] = std::move(moved);
    return true;
}

bool MemoryFileSystem::CopyReplacing(const std::wstring &from, const std::wstring &to) {
    const std::wstring fromKey = Key(from), toKey = Key(to);
    const Node *source = NodeAt(fromKey);
    // Copying a file onto itself fails, where moving it onto itself succeeds. A read-only source
    // is accepted here, and its copy is made writable.
    if (!source || source->isFolder || fromKey == toKey || !CanReplaceFileAt(toKey)) return false;
    Node copy = *source;
    copy.name = LastComponent(to);
    copy.readOnly = false;
    nodes_[toKey] = std::move(copy);
    return true;
}

bool MemoryFileSystem::Remove(const std::wstring &path) {
    const std::wstring key = Key(path);
    const Node *node = NodeAt(key);
    if (!node || node->isFolder || node->readOnly) return false;
    nodes_.erase(key);
    return true;
}

bool MemoryFileSystem::MakeFolder(const std::wstring &path) {
    const std::wstring key = Key(path);
    const std::wstring parent = ParentKey(key);
    const Node *folder = NodeAt(parent);
    // The parent must already exist, unlike in AddFolder, which creates the missing ones.
    if (key.empty() || NodeAt(key) || (!parent.empty() && (!folder || !folder->isFolder))) return false;
    nodes_[key] = Node{LastComponent(path), true, false, false, {}};
    return true;
}

std::vector<std::wstring> MemoryFileSystem::Find(const std::wstring &pattern) const {
    const size_t cut = pattern.find_last_of(L"\\/");
    // Wildcards count only in the last component: C:\data\*.bin searches the key c:\data for names
    // matching *.bin.
    const std::wstring folderKey = Key(cut == std::wstring::npos ? std::wstring() : pattern.substr(0, cut));
    const std::wstring namePattern = cut == std::wstring::npos ? pattern : pattern.substr(cut + 1);
    std::vector<std::wstring> names;
    // Only direct children match. The empty key is its own parent, which is why an entry equal to
    // the folder is ruled out. Names come out in the order of their folded keys.
    for (const auto &[key, node] : nodes_)
        if (ParentKey(key) == folderKey && key != folderKey && WildcardMatch(namePattern, node.name))
            names.push_back(node.name);
    return names;
}

std::wstring MemoryFileSystem::FullPath(const std::wstring &path) const {
    const bool absolute = (path.size() >= 2 && path[1] == L':') || (!path.empty() && IsSeparator(path[0]));
    std::vector<std::wstring> resolved;
    for (const std::wstring &part : Components(absolute ? path : currentFolder_ + L"\\" + path)) {
        if (part == L"..") {
            // The first component is never popped, so C:\..\a stays on its drive and gives C:\a.
            if (resolved.size() > 1) resolved.pop_back();
        } else if (part != L".") {
            resolved.push_back(part);
        }
    }
    std::wstring full;
    for (const std::wstring &part : resolved)
        full += (full.empty() ? L"" : L"\\") + part;
    // A bare drive needs its separator back: C:\a\.. resolves to C: and is returned as C:\.
    if (resolved.size() == 1) full += L'\\';
    return full;
}
