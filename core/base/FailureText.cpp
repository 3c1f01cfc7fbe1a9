/*
 * Turns a database or library failure into what the error dialog shows. causeOf sorts an engine
 * failure into one of five kinds, first by its result code or SQLSTATE and then by phrases in its
 * message. failureText picks that kind's sentence and keeps the engine's text as the details, and
 * showFailure passes the pair to the services' message box. A failure the system already worded
 * passes through unchanged, and a library's failure keeps the caller's sentence, gaining a
 * disk-full line only when its text says so.
 */
#include "core/base/FailureText.h"

#include "core/base/Services.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace qm {
namespace {

enum class Cause { DiskFull, Busy, Conflict, ConnectionLost, Other };

bool mentions(const QString& text, const QStringList& phrases)
{
    for (const QString& p : phrases) {
        if (text.contains(p, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// Codes first (SQLite's result codes, PostgreSQL's SQLSTATE); the words of the engines and
// of the C library where a failure came without one.
Cause causeOf(const QString& code, const QString& text)
{
    // The tests run in this order and the first match wins, so a message that names both a full
    // disk and a lock counts as a full disk.
    if (code == u"13" || code.startsWith(u"53"_s)
        || mentions(text, {u"disk is full"_s, u"No space left on device"_s, u"could not extend file"_s,
                           u"Disk quota exceeded"_s}))
        return Cause::DiskFull;
    if (code == u"40P01" || code == u"40001"
        || mentions(text, {u"deadlock detected"_s, u"could not serialize access"_s}))
        return Cause::Conflict;
    if (code == u"5" || code == u"6" || code == u"55P03"
        || mentions(text, {u"database is locked"_s, u"database table is locked"_s,
                           u"could not obtain lock"_s}))
        return Cause::Busy;
    if (code.startsWith(u"08"_s) || code.startsWith(u"57P"_s)
        || mentions(text, {u"server closed the connection"_s, u"could not connect to server"_s,
                           u"connection to server"_s, u"no connection to the server"_s,
                           u"terminating connection"_s}))
        return Cause::ConnectionLost;
    return Cause::Other;
}

QString diskFullSentence()
{
    return u"磁盘空间已满，请清理磁盘后再试！"_s;
}

} // namespace

QString connectionLostSentence()
{
    return u"与数据库服务器的连接中断，本次操作没有完成，请重新操作！"_s;
}

FailureText failureText(const DbError& error)
{
    // A message that is already the system's own sentence has no engine text to put in the
    // details, so the details stay empty.
    if (!error.isEngineText())
        return {error.message(), {}};
    QString text;
    switch (causeOf(error.engineCode(), error.message())) {
    case Cause::DiskFull:
        text = u"磁盘空间已满，本次操作没有完成！请清理磁盘后再试。"_s;
        break;
    case Cause::Busy:
        text = u"数据库正被其他程序占用，本次操作没有完成，请稍后再试！"_s;
        break;
    case Cause::Conflict:
        text = u"其他电脑正在同时修改相同的数据，本次操作没有完成，请重新操作！"_s;
        break;
    case Cause::ConnectionLost:
        text = connectionLostSentence();
        break;
    case Cause::Other:
        text = u"数据库操作失败，本次操作没有完成！"_s;
        break;
    }
    return {text, error.message()};
}

FailureText failureText(const QString& sentence, const QString& libraryText)
{
    // Only the disk-full case matters here; an empty code matches none of the code tests, so the
    // library's text alone decides.
    if (causeOf({}, libraryText) == Cause::DiskFull)
        return {sentence + u'\n' + diskFullSentence(), libraryText};
    return {sentence, libraryText};
}

void showFailure(const DbError& error)
{
    const FailureText f = failureText(error);
    services().messageDlgWithDetails(f.text, f.details, MsgIcon::Error, MsgButtons::Ok);
}

void showFailure(const QString& sentence, const QString& libraryText)
{
    const FailureText f = failureText(sentence, libraryText);
    services().messageDlgWithDetails(f.text, f.details, MsgIcon::Error, MsgButtons::Ok);
}

} // namespace qm
