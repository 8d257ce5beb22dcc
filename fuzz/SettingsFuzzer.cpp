// The settings file reader and writer: the bytes, cut at NUL bytes, are the content of
// 配置.ini, then a section, a key and a value to write into it.
#include "FuzzSupport.h"

#include "document/SettingsFile.h"
#include "platform/Gbk.h"

#include <QFile>

using namespace kelvor;

namespace {

bool writable(const QString &section, const QString &key, const QString &value)
{
    const QString all = section + key + value;
    return !all.contains(QLatin1Char('\r')) && !all.contains(QLatin1Char('\n'))
           && !key.trimmed().isEmpty() && !key.contains(QLatin1Char('='))
           && !key.trimmed().startsWith(QLatin1Char('[')) && !section.contains(QLatin1Char(']'))
           && !section.trimmed().isEmpty() && gbkCanHold(all);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QList<QByteArray> parts = fuzz::pieces(data, size, 4);
    QFile file(settingsFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(parts[0]) != parts[0].size())
        fuzz::fail("cannot write the settings file");
    file.close();

    const QString section = fromGbk(parts[1]);
    const QString key = fromGbk(parts[2]);
    const QString value = fromGbk(parts[3]);
    ReadSetting(section, key);
    const bool written = WriteSetting(section, key, value);
    fuzz::check(written == writable(section, key, value), "a write was refused or a bad one taken");
    if (!written)
        return 0;
    fuzz::check(ReadSetting(section, key) == value.trimmed(), "a written key does not read back");
    fuzz::check(RemoveSetting(section, key), "a removal failed");
    return 0;
}
