#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a program folder of its own, the offscreen Qt application
// the grid needs for its fonts (set up once, before the first input), and a way to cut the
// fuzzed bytes into pieces. Prompts and the host are the test doubles of tests/support.
namespace kelvor::fuzz {

// The program folder of the run.
QString home();
QString homeFile(const QString &name);

// The fuzzed bytes cut at every NUL byte into at most `count` pieces (the last keeps the
// rest); missing pieces are empty.
QList<QByteArray> pieces(const std::uint8_t *data, std::size_t size, int count);

// Stops the run with a finding: libFuzzer saves the input that led here.
[[noreturn]] void fail(const char *what);
inline void check(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

} // namespace kelvor::fuzz
