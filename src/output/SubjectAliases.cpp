/*
 * Copies a document's aliases into a hash on construction, so that later lookups do not need the
 * document.
 */
#include "output/SubjectAliases.h"

#include "document/DocumentStore.h"
#include "document/TimetableSections.h"

namespace kelvor {

SubjectAliases::SubjectAliases(const DocumentSnapshot &document)
{
    for (const QString &subject : document.keys(sections::SubjectAliases))
        aliases_.insert(subject, document.read(sections::SubjectAliases, subject));
}

QString SubjectAliases::shown(const QString &subject, bool useAlias) const
{
    if (!useAlias)
        return subject;
    // value() gives an empty string for an unknown subject, so a missing alias and an empty one
    // are treated alike.
    const QString alias = aliases_.value(subject);
    return alias.isEmpty() ? subject : alias;
}

} // namespace kelvor
