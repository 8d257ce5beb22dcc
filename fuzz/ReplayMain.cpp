// The fuzz targets as plain programs: each input file named on the command line (or found in
// a folder named there) goes once through the target, as libFuzzer would run it. The test
// command replays the seed corpus this way, so a target that no longer builds or that fails
// on a seed stops the tests. A finding aborts the replay; no input at all is a failure too.
// The replay runs in a child process whose temporary folders lie in one folder of the
// parent's, which the parent removes however the child ends: an aborted replay leaves nothing.
#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

// The input files named by the arguments, a folder standing for the files below it, in
// name order so that every run replays the same way.
QStringList InputFiles(int argc, char **argv)
{
    QStringList files;
    for (int i = 1; i < argc; ++i) {
        const QString path = QFile::decodeName(argv[i]);
        if (QFileInfo(path).isDir()) {
            QStringList found;
            QDirIterator it(path, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                found << it.next();
            found.sort();
            files << found;
        } else {
            files << path;
        }
    }
    return files;
}

// Replays the files through the target: 0 when every one went through.
int Replay(int argc, char **argv)
{
    // The files are listed before the target sets up its application (which may take
    // arguments of its own out of the list).
    const QStringList files = InputFiles(argc, argv);
    LLVMFuzzerInitialize(&argc, &argv);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no inputs to replay\n");
        return 1;
    }
    for (const QString &name : files) {
        QFile file(name);
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s: %s\n", qPrintable(name), qPrintable(file.errorString()));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        std::printf("%s\n", qPrintable(name));
        std::fflush(stdout);
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size()));
    }
    std::printf("%lld inputs replayed\n", static_cast<long long>(files.size()));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/kelvor-replay-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "no temporary folder: %s\n", qPrintable(scratch.errorString()));
        return 1;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::fprintf(stderr, "cannot start the replay: %s\n", std::strerror(errno));
        return 1;
    }
    if (child == 0) {
        qputenv("TMPDIR", QFile::encodeName(scratch.path()));
        const int result = Replay(argc, argv);
        std::fflush(nullptr);
        // The folder is the parent's to remove: nothing of this process's clean-up runs.
        std::_Exit(result);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            std::fprintf(stderr, "lost the replay: %s\n", std::strerror(errno));
            return 1;
        }
    }
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "the replay ended with signal %d (%s)\n", WTERMSIG(status), strsignal(WTERMSIG(status)));
        return 1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
