/*
 * Swaps two XDG folder variables for temporary ones and restores them on destruction.
 */
#include "support/XdgHome.h"

namespace kelvor::test {
namespace {

void restore(const char *name, const QByteArray &value)
{
    // A null value means the variable did not exist before, so it is removed again and not left
    // behind as an empty one.
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
}

} // namespace

XdgHome::XdgHome()
    : previousData_(qgetenv("XDG_DATA_HOME")), previousConfig_(qgetenv("XDG_CONFIG_HOME"))
{
    qputenv("XDG_DATA_HOME", data_.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
}

XdgHome::~XdgHome()
{
    restore("XDG_DATA_HOME", previousData_);
    restore("XDG_CONFIG_HOME", previousConfig_);
}

} // namespace kelvor::test
