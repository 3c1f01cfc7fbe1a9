#pragma once

// The statements of a hand-written save, the baseline the save benchmarks measure against:
// prepared once on the shop's connection and bound as the data module binds its values.

#include "core/data/Database.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

#include <stdexcept>

namespace qm::bench {

inline QSqlQuery prepareBare(Database& db, const QString& systemSql)
{
    QSqlQuery q(db.handle());
    if (!q.prepare(db.rewrite(systemSql)))
        throw std::runtime_error(q.lastError().text().toStdString());
    return q;
}

inline void runBare(QSqlQuery& q, const QVariantList& values)
{
    using namespace Qt::StringLiterals;
    for (int i = 0; i < values.size(); ++i) {
        // as the data module binds them: dates as their text, a null text as ''
        const QVariant& v = values.at(i);
        if (v.typeId() == QMetaType::QDate)
            q.bindValue(i, v.toDate().toString(u"yyyy-MM-dd"_s));
        else if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, u""_s);
        else
            q.bindValue(i, v);
    }
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
}

} // namespace qm::bench
