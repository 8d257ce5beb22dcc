#pragma once

#include <QString>

namespace kelvor::bench {

// A document text of roughly the size of a large school's document (about 300 KB of text):
// sections of keys with list values, and a long grid dump.
QString largeDocumentText();

} // namespace kelvor::bench
