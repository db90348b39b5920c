#pragma once
// One-pass message formatting for "%s", "%d", "%.4x" style texts. Unlike chained
// QString::arg, markers inside arguments are never substituted again.

#include <QString>
#include <QStringList>

class QLocale;
#include <cstdint>
#include <initializer_list>
#include <variant>

namespace quill {

// A text of this program's own sources (UTF-8) as a QString.
inline QString Text(const char* yText) { return QString::fromUtf8(yText); }

class TFormatArg {
public:
    TFormatArg(int v) : FValue(std::int64_t(v)) {}
    TFormatArg(long v) : FValue(std::int64_t(v)) {}
    TFormatArg(long long v) : FValue(std::int64_t(v)) {}
    TFormatArg(unsigned v) : FValue(std::int64_t(v)) {}
    TFormatArg(unsigned long v) : FValue(std::int64_t(v)) {}
    TFormatArg(unsigned long long v) : FValue(std::int64_t(v)) {}
    TFormatArg(double v) : FValue(v) {}
    TFormatArg(const QString& v) : FValue(v) {}
    TFormatArg(const char* v) : FValue(QString::fromUtf8(v)) {}
    TFormatArg(QChar v) : FValue(QString(v)) {}

    bool IsInteger() const { return std::holds_alternative<std::int64_t>(FValue); }
    bool IsFloat() const { return std::holds_alternative<double>(FValue); }
    std::int64_t AsInteger() const;
    double AsFloat() const;
    QString AsString() const;

private:
    std::variant<std::int64_t, double, QString> FValue;
};

// Supports %%, %s, %d, %u, %x, %X, %f, %g, %e, %n with "-", width and ".precision".
// A marker without an argument is kept as it stands.
QString Format(const QString& yFormat, std::initializer_list<TFormatArg> yArgs);
// The same in a locale's number format: %f, %g, %n and %e take its decimal and group
// separators, and %m is an amount of its currency (precision: decimals, 2 by default).
QString Format(const QLocale& yLocale, const QString& yFormat, std::initializer_list<TFormatArg> yArgs);

// Names one a line, as many as a message box shows on a screen (yShown), then how many
// more there are ("... and 12 more.").
inline constexpr int kListedNames = 20;
QString ListedNames(const QStringList& yNames, int yShown = kListedNames);

} // namespace quill
