#pragma once
// The class library's exception types: a message text, and the silent abort.

#include "platform/core/format.h"

#include <QByteArray>
#include <QString>
#include <exception>

namespace quill {

class Exception : public std::exception {
public:
    explicit Exception(QString yMessage);
    Exception(const QString& yFormat, std::initializer_list<TFormatArg> yArgs)
        : Exception(Format(yFormat, yArgs)) {}

    const QString& Message() const { return FMessage; }
    const char* what() const noexcept override { return FUtf8.constData(); }
    virtual QString ClassName() const { return QStringLiteral("Exception"); }

private:
    QString FMessage;
    QByteArray FUtf8;
};

// Aborts an operation without any message to the user.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
    QString ClassName() const override { return QStringLiteral("EAbort"); }
};

// A text that does not convert into the value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    QString ClassName() const override { return QStringLiteral("EConvertError"); }
};

// Raises the silent abort.
[[noreturn]] void Abort();

} // namespace quill
