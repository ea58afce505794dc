#pragma once
// A write that fails part-way, made on purpose: while a FileSizeLimit lives, no file of this process
// can grow beyond the limit (setrlimit RLIMIT_FSIZE), and a write past it fails with EFBIG instead of
// ending the process (SIGXFSZ is ignored). CTest runs every test in a process of its own, so the limit
// touches no other test; it is lifted when the object ends.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace ostrel::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        active_ = ::getrlimit(RLIMIT_FSIZE, &old_) == 0;
        EXPECT_TRUE(active_) << "the file size limit cannot be read";
        if (!active_)
            return;
        oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        EXPECT_TRUE(active_) << "the file size limit cannot be set";
    }
    ~FileSizeLimit() {
        if (!active_)
            return;
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct rlimit old_ {};
    void (*oldSignal_)(int) = SIG_DFL;
    bool active_ = false;
};

} // namespace ostrel::test
