#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While it lives, the file permissions hold for this thread (and the threads it starts)
// even when the tests run as the superuser, whose powers over them are put aside: a folder
// closed with chmod refuses new files, another user's file keeps its owner. Without those
// powers it changes nothing.
class AsPlainUser {
public:
    AsPlainUser()
    {
        if (::syscall(SYS_capget, &m_header, m_before) != 0)
            return;
        __user_cap_data_struct plain[2] = {m_before[0], m_before[1]};
        for (const int power : {CAP_CHOWN, CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            plain[power / 32].effective &= ~(1u << (power % 32));
        m_changed = ::syscall(SYS_capset, &m_header, plain) == 0;
    }
    ~AsPlainUser()
    {
        if (m_changed)
            ::syscall(SYS_capset, &m_header, m_before);
    }
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_before[2]{};
    bool m_changed = false;
};
