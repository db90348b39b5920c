#include "platform/core/format.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace quill {

std::int64_t TFormatArg::AsInteger() const {
    if (auto p = std::get_if<std::int64_t>(&FValue)) return *p;
    if (auto p = std::get_if<double>(&FValue)) return std::int64_t(*p);
    return std::get<QString>(FValue).toLongLong();
}

double TFormatArg::AsFloat() const {
    if (auto p = std::get_if<double>(&FValue)) return *p;
    if (auto p = std::get_if<std::int64_t>(&FValue)) return double(*p);
    return 0.0;
}

QString TFormatArg::AsString() const {
    if (auto p = std::get_if<QString>(&FValue)) return *p;
    if (auto p = std::get_if<std::int64_t>(&FValue)) return QString::number(*p);
    return QString::number(std::get<double>(FValue), 'g', 15);
}

namespace {

struct TSpec {
    bool fLeft = false;
    int fWidth = -1;
    int fPrecision = -1;
    QChar fConv;
};

QString Pad(QString yText, const TSpec& ySpec) {
    if (ySpec.fWidth > yText.size()) {
        QString fill(ySpec.fWidth - yText.size(), QLatin1Char(' '));
        yText = ySpec.fLeft ? yText + fill : fill + yText;
    }
    return yText;
}

QString WithMinDigits(QString yDigits, int yPrecision) {
    bool neg = yDigits.startsWith(QLatin1Char('-'));
    if (neg) yDigits.remove(0, 1);
    if (yPrecision > yDigits.size())
        yDigits.prepend(QString(yPrecision - yDigits.size(), QLatin1Char('0')));
    return neg ? QLatin1Char('-') + yDigits : yDigits;
}

QString GroupThousands(const QString& yFixed) {
    int dot = yFixed.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? yFixed : yFixed.left(dot);
    QString rest = dot < 0 ? QString() : yFixed.mid(dot);
    bool neg = intPart.startsWith(QLatin1Char('-'));
    if (neg) intPart.remove(0, 1);
    for (int i = intPart.size() - 3; i > 0; i -= 3) intPart.insert(i, QLatin1Char(','));
    return (neg ? QStringLiteral("-") : QString()) + intPart + rest;
}

QString Convert(const TSpec& ySpec, const TFormatArg& yArg) {
    switch (ySpec.fConv.toLatin1()) {
    case 'd':
        return WithMinDigits(QString::number(yArg.AsInteger()), ySpec.fPrecision);
    case 'u':
        return WithMinDigits(QString::number(std::uint32_t(yArg.AsInteger())), ySpec.fPrecision);
    case 'x':
    case 'X': {
        QString hex = QString::number(std::uint64_t(yArg.AsInteger()) &
                                          (yArg.AsInteger() < 0 ? 0xFFFFFFFFull : ~0ull),
                                      16)
                          .toUpper();
        return WithMinDigits(hex, ySpec.fPrecision);
    }
    case 'f':
        return QString::number(yArg.AsFloat(), 'f', ySpec.fPrecision < 0 ? 2 : ySpec.fPrecision);
    case 'n':
        return GroupThousands(
            QString::number(yArg.AsFloat(), 'f', ySpec.fPrecision < 0 ? 2 : ySpec.fPrecision));
    case 'e':
        return QString::number(yArg.AsFloat(), 'E', ySpec.fPrecision < 0 ? 14 : ySpec.fPrecision);
    case 'g':
        return QString::number(yArg.AsFloat(), 'g', ySpec.fPrecision < 0 ? 15 : ySpec.fPrecision);
    default: { // 's'
        QString s = yArg.AsString();
        return ySpec.fPrecision >= 0 ? s.left(ySpec.fPrecision) : s;
    }
    }
}

} // namespace

QString Format(const QString& yFormat, std::initializer_list<TFormatArg> yArgs) {
    static const QString kConversions = QStringLiteral("sduxXfgen");
    std::vector<const TFormatArg*> args;
    for (const auto& a : yArgs) args.push_back(&a);
    QString out;
    out.reserve(yFormat.size() + 16);
    std::size_t next = 0;
    const int n = yFormat.size();
    for (int i = 0; i < n; ++i) {
        QChar c = yFormat[i];
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (i + 1 < n && yFormat[i + 1] == QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        TSpec spec;
        int j = i + 1;
        if (j < n && yFormat[j] == QLatin1Char('-')) spec.fLeft = true, ++j;
        auto readNumber = [&](int& wValue) {
            int start = j;
            int v = 0;
            while (j < n && yFormat[j].isDigit() && v < 10000) v = v * 10 + yFormat[j++].digitValue();
            if (j > start) wValue = v;
        };
        readNumber(spec.fWidth);
        if (j < n && yFormat[j] == QLatin1Char('.')) {
            ++j;
            spec.fPrecision = 0;
            readNumber(spec.fPrecision);
        }
        if (j >= n || !kConversions.contains(yFormat[j]) || next >= args.size()) {
            out += c; // not a marker we can fill: keep it literally
            continue;
        }
        spec.fConv = yFormat[j];
        out += Pad(Convert(spec, *args[next++]), spec);
        i = j;
    }
    return out;
}

} // namespace quill
