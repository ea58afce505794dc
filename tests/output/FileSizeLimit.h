#pragma once
// A write that fails part-way, as on a full disk: while a FileSizeLimit lives, this process may not
// make any file larger than the limit. A write past it fails with EFBIG (the signal SIGXFSZ that would
// end the process is ignored meanwhile). The old limit and signal handling come back at its end.

#include <csignal>
#include <sys/resource.h>

namespace ostrel::test {

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &old_) != 0)
            return;
        struct rlimit small = old_;
        small.rlim_cur = bytes;
        ok_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    }
    ~FileSizeLimit() {
        if (ok_)
            ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, oldSignal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set; the test cannot show anything then.
    bool ok() const { return ok_; }

private:
    struct rlimit old_ {};
    void (*oldSignal_)(int) = SIG_DFL;
    bool ok_ = false;
};

} // namespace ostrel::test
