#pragma once

#include "platform/base/Result.h"

#include <filesystem>

namespace platform::storage {

// One client at a time on a data folder: an exclusive advisory lock (flock) on a file in it,
// held while this value lives and let go by the system however the process ends.
class DataFolderLock {
public:
    static constexpr const char* FILE_NAME = "client.lock";

    // Fails with EWOULDBLOCK while another holder has the folder; makes a missing folder.
    static platform::Result<DataFolderLock> Acquire(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd(fd) {}

    int fd = -1;
};

} // namespace platform::storage
