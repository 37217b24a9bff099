// The maker of the in-memory file system under test.
#pragma once

#include "file_systems_under_test.h"

FileSystemMaker MemoryFileSystemMaker();
