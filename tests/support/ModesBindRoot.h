#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace kelvor::test {

// While it lives, file modes bind this process even when it runs as root: the capability to
// override them leaves the effective set (it stays permitted and comes back afterwards). A
// read-only folder then refuses new files as it does for any user. Without the capability
// to begin with, it changes nothing.
class ModesBindRoot {
public:
    ModesBindRoot()
    {
        if (::syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        reduced[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        active_ = ::syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ModesBindRoot()
    {
        if (active_)
            ::syscall(SYS_capset, &header_, saved_);
    }
    ModesBindRoot(const ModesBindRoot &) = delete;
    ModesBindRoot &operator=(const ModesBindRoot &) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace kelvor::test
