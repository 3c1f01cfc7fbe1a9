#pragma once

#include <QFile>
#include <QHash>
#include <QString>

#include <xlsxwriter.h>

#include <utility>

namespace qm {

inline QString xlsxErrorText(lxw_error e)
{
    return QString::fromUtf8(lxw_strerror(e));
}

// Owns the workbook until it is closed; a workbook abandoned on an error is still
// closed (and so freed), its file being of no use anyway.
class XlsxBook {
public:
    explicit XlsxBook(const QString& path) : m_book(workbook_new(QFile::encodeName(path).constData())) {}
    // constantMemory: each row goes to a temporary file once the next one starts, so rows
    // must come in order (and ranges merge within one row only).
    XlsxBook(const QString& path, bool constantMemory)
    {
        lxw_workbook_options options{};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        m_book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    }
    ~XlsxBook()
    {
        if (m_book)
            workbook_close(m_book);
    }
    XlsxBook(const XlsxBook&) = delete;
    XlsxBook& operator=(const XlsxBook&) = delete;

    lxw_workbook* get() const { return m_book; }
    lxw_error close()
    {
        lxw_workbook* book = std::exchange(m_book, nullptr);
        return workbook_close(book);
    }

    lxw_format* fontFormat(int fontSize)
    {
        auto it = m_formats.constFind(fontSize);
        if (it != m_formats.constEnd())
            return it.value();
        lxw_format* format = workbook_add_format(m_book);
        if (format)
            format_set_font_size(format, fontSize);
        m_formats.insert(fontSize, format);
        return format;
    }

private:
    lxw_workbook* m_book = nullptr;
    QHash<int, lxw_format*> m_formats;
};

} // namespace qm
