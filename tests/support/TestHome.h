#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kelvor::test {

// Points KELVOR_HOME at a new empty folder for its lifetime and removes the folder after.
class HomeFolder {
public:
    HomeFolder();
    ~HomeFolder();
    QString path() const { return dir_->path(); }
    QString file(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QByteArray previous_;
};

// Points TMPDIR at a new empty folder for its lifetime, then removes the folder with all in
// it: a child process that ends without cleaning up (a death test's, which aborts) leaves its
// temporary folders there and not in the system's temporary folder.
class ChildTemporaryFolder {
public:
    ChildTemporaryFolder();
    ~ChildTemporaryFolder();
    ChildTemporaryFolder(const ChildTemporaryFolder &) = delete;
    ChildTemporaryFolder &operator=(const ChildTemporaryFolder &) = delete;
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    std::optional<QByteArray> previous_;
};

// A test fixture with its own program folder.
class HomeTest : public testing::Test {
protected:
    HomeFolder home;
};

QByteArray readBytes(const QString &path);
void writeBytes(const QString &path, const QByteArray &bytes);

} // namespace kelvor::test
