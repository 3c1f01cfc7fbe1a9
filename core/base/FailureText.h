#pragma once

#include "core/base/DbError.h"

#include <QString>

namespace qm {

// What a person is told of a failure: a sentence in the system's words, and the engine's
// or a library's own text, when there is one, for the details part of the message box.
// Every place that shows a failure it did not word itself goes through here.
struct FailureText {
    QString text;
    QString details;
};

// A database failure. A sentence of the system's is shown as it stands; an engine's text
// becomes the sentence for its kind (disk full, database locked or busy, deadlock or
// serialization failure, connection lost, anything else) and goes to the details.
FailureText failureText(const DbError& error);

// A library's or the file system's failure: `sentence` says in the system's words what
// could not be done, the library's text goes to the details; a full disk is named.
FailureText failureText(const QString& sentence, const QString& libraryText);

// The sentence for a connection to the server that broke during an action.
QString connectionLostSentence();

// The error dialog for either.
void showFailure(const DbError& error);
void showFailure(const QString& sentence, const QString& libraryText);

} // namespace qm
