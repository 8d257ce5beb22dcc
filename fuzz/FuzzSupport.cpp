#include "FuzzSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace kelvor::fuzz {
namespace {

std::unique_ptr<QTemporaryDir> folder;
QApplication *application = nullptr; // kept to the end of the process

} // namespace

} // namespace kelvor::fuzz

// libFuzzer (or the replay's main) calls this once before the first input: a program folder
// of the run's own in KELVOR_HOME, which also holds the run's configuration and data
// folders, and the offscreen application.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    using namespace kelvor::fuzz;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    folder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kelvor-fuzz-XXXXXX"));
    if (!folder->isValid())
        fail("no temporary folder");
    qputenv("KELVOR_HOME", folder->path().toUtf8());
    // The user's own configuration and data stay untouched: the run has its own, and its own
    // runtime folder (owner-only, as the temporary folder is), which Qt would otherwise make
    // in the system's temporary folder and leave there.
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(variable, folder->path().toUtf8());
    application = new QApplication(*argc, *argv);
    return 0;
}

namespace kelvor::fuzz {

QString home()
{
    return folder->path();
}

QString homeFile(const QString &name)
{
    return folder->filePath(name);
}

QList<QByteArray> pieces(const std::uint8_t *data, std::size_t size, int count)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> result;
    qsizetype pos = 0;
    while (result.size() < count - 1) {
        const qsizetype nul = bytes.indexOf('\0', pos);
        if (nul < 0)
            break;
        result << bytes.mid(pos, nul - pos);
        pos = nul + 1;
    }
    result << bytes.mid(pos);
    while (result.size() < count)
        result << QByteArray();
    return result;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

} // namespace kelvor::fuzz
