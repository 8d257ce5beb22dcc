#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace kelvor::test {

// Points XDG_DATA_HOME and XDG_CONFIG_HOME at fresh temporary folders for its lifetime, so
// that desktop registrations made by a test never reach the user's own folders.
class XdgHome {
public:
    XdgHome();
    ~XdgHome();
    QString data() const { return data_.path(); }
    QString config() const { return config_.path(); }

private:
    QTemporaryDir data_;
    QTemporaryDir config_;
    QByteArray previousData_;
    QByteArray previousConfig_;
};

} // namespace kelvor::test
