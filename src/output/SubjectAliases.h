#pragma once

#include <QHash>
#include <QString>

namespace kelvor {

class DocumentSnapshot;

// The subject aliases of a document ([科目别名] subject = alias), read once per export.
class SubjectAliases {
public:
    SubjectAliases() = default;
    explicit SubjectAliases(const DocumentSnapshot &document);

    // The subject as a sheet shows it: its alias when `useAlias` is on and the alias is not
    // empty, otherwise the subject itself.
    QString shown(const QString &subject, bool useAlias) const;

    void set(const QString &subject, const QString &alias) { aliases_.insert(subject, alias); }

private:
    QHash<QString, QString> aliases_;
};

} // namespace kelvor
