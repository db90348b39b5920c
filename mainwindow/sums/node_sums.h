#pragma once
// Node sums: a value in the first part of a key's key words (a number, or hours, minutes
// and seconds with colons) and a sum token, "[sum...]", anywhere in the key words of the key
// or an ancestor, that asks for the total of the active children before the title:
//
//   key words "12 [sum:%.2f]"        the key shows "12.00" before its title
//   "[sum-:\"$\"%8.2n\" \"]"         a parent shows "$" + its children's total + " "
//   "[sum+:%m]" over "1:30", "0:45"  hours and minutes; "+" adds the parent's own value
//
// TFG reads and writes tokens and formats values in the user's number format;
// mNodeValueFromText reads a value. The caches (TKey::pNodeSumValue, pNodeSumFormat) and the
// walks over an outline are in node_sums.cpp.

#include "outline/outline_model.h"
#include "platform/regex/regex.h"

#include <QLocale>
#include <QString>
#include <optional>

namespace quill {

enum TNodeSumFormat {
    nsUnknown,
    nsFixed,
    nsGeneral,
    nsNumber,
    nsScientific,
    nsCurrency,
    nsHours,
    nsHoursAndMinutes,
    nsHoursMinutesSeconds
};

// A parsed sum token.
struct TSumFormatRecord {
    QString rPrefix;
    QString rSuffix;
    int rMinimumWidth = 0;
    int rDecimalPlaces = 0;
    bool rIncludeParentValues = false;
    TNodeSumFormat rNodeSumFormat = nsUnknown;
    bool operator==(const TSumFormatRecord&) const = default;
};

// The token found in a text: the trimmed text, the match in it (groups: 1 sign, 2 quoted
// prefix, 6 width, 8 decimals, 9 letter, 10 quoted suffix) and the count of characters
// trimmed off the text's start.
struct TSumFormatMatch {
    QString fSubject;
    TRegexMatch fMatch;
    qsizetype fLead = 0;
};

class TFG {
public:
    // The token in the trimmed text; none when there is none (or the match ran past a limit).
    static std::optional<TSumFormatMatch> mGetFormatMatch(const QString& yText);
    static QString mGetFormatMatchString(const QString& yText);
    static bool mGetFormatMatchSumIsPlus(const QString& yText);
    static TSumFormatRecord mParseTheFormat(const TSumFormatMatch& yMatch);
    // A group as text (empty out of range), as a number (yDefault when not one), its first character.
    static QString mGetMatchPositionS(const TSumFormatMatch& yMatch, int yGroup);
    static int mGetMatchPositionI(const TSumFormatMatch& yMatch, int yGroup, int yDefault);
    static QChar mGetMatchPositionC(const TSumFormatMatch& yMatch, int yGroup);
    // Without its enclosing double quotes, when it has both and more than one character.
    static QString mStripOffEndQuotes(const QString& yText);
    static TNodeSumFormat mCharToNodeSumFormat(QChar yLetter);
    // The key's own stored token, else that of the nearest ancestor that has one.
    static QString mGetActiveFormat(const TKTRoot::TKey* yKey);
    // Prefix, the value in the record's format (in yLocale), suffix; empty for nsUnknown.
    static QString mBuildTheSumString(const TSumFormatRecord& yRecord, double yValue,
                                      const QLocale& yLocale = QLocale());
    static void mMinutesToHoursAndMinutes(long long yMinutes, long long& wHours, long long& wMinutes);
    // The token of a record, in full form: [sum-:"p"%0.2f"s"].
    static QString mBuildTheFormatString(const TSumFormatRecord& yRecord);
};

// The walks of sum_walks.cpp: every key of yTop's subtree not computed; every sum not
// computed yet in yTop's active subtree computed (no recursion).
void mResetNodeSums(TKTRoot::TKey* yTop);
void mComputeNodeSums(TKTRoot::TKey* yTop);

// The value of key words in hours (or a plain number); -infinity when they hold none.
double mNodeValueFromText(const QString& yText, const QLocale& yLocale = QLocale());

} // namespace quill
