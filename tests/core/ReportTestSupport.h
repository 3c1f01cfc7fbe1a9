#pragma once

// Shared by the report tests: reading a golden case's data and writing a prepared
// report as text, one line per page and per item.

#include "core/platform/Report.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QStringList>

namespace qm::test {

using namespace Qt::StringLiterals;

// Millimetres as they are written in the dump: at most two decimals, no trailing zeros.
inline QString mmText(double v)
{
    QString s = QString::number(v, 'f', 2);
    while (s.contains(u'.') && (s.endsWith(u'0') || s.endsWith(u'.')))
        s.chop(1);
    return s == u"-0"_s ? u"0"_s : s;
}

inline QString rectText(const QRectF& r)
{
    return mmText(r.x()) + u',' + mmText(r.y()) + u' ' + mmText(r.width()) + u'x' + mmText(r.height());
}

// "page 1 58x97.5" then, per item, its kind, place, and what it shows.
inline QString dumpPrepared(const PreparedReport& report)
{
    QStringList lines;
    for (int p = 0; p < report.pages.size(); ++p) {
        const PreparedPage& page = report.pages.at(p);
        lines << u"page %1 %2x%3"_s.arg(p + 1).arg(mmText(page.size.width()), mmText(page.size.height()));
        for (const PreparedItem& item : page.items) {
            QString line;
            switch (item.kind) {
            case ReportItemKind::Text: {
                line = u"text "_s + rectText(item.rect) + u' ' + mmText(item.font.size) + u"pt"_s;
                if (item.font.bold)
                    line += u" bold"_s;
                if (item.align == ReportAlign::Center)
                    line += u" center"_s;
                else if (item.align == ReportAlign::Right)
                    line += u" right"_s;
                line += u" \""_s + item.text + u'"';
                break;
            }
            case ReportItemKind::Line: line = u"line "_s + rectText(item.rect); break;
            case ReportItemKind::Frame: line = u"rect "_s + rectText(item.rect); break;
            case ReportItemKind::Picture: line = u"picture "_s + rectText(item.rect) + u" \""_s + item.text + u'"'; break;
            case ReportItemKind::Barcode:
                line = u"barcode "_s + rectText(item.rect) + u" \""_s + item.text + u"\" bars="_s
                       + QString::number(item.bars.size());
                break;
            }
            lines << u"  "_s + line;
        }
    }
    return lines.join(u'\n') + u'\n';
}

// A case's data.json: {"fields": [...], "rows": [[...], ...], "variables": {"name": "value"}}.
struct CaseData {
    ReportRows rows;
    QList<QPair<QString, QString>> variables;
};

inline CaseData readCaseData(const QString& path)
{
    CaseData out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    for (const QJsonValue& v : o.value(u"fields"_s).toArray())
        out.rows.fields << v.toString();
    for (const QJsonValue& r : o.value(u"rows"_s).toArray()) {
        QVariantList row;
        for (const QJsonValue& v : r.toArray())
            row << (v.isNull() ? QVariant() : v.isDouble() ? QVariant(v.toDouble()) : QVariant(v.toString()));
        out.rows.rows << row;
    }
    const QJsonObject vars = o.value(u"variables"_s).toObject();
    for (auto it = vars.begin(); it != vars.end(); ++it)
        out.variables.append({it.key(), it.value().toString()});
    return out;
}

} // namespace qm::test
