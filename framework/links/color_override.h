#pragma once
// The colour override commands of a node (Ctrl+F1 to Ctrl+F11, Ctrl+F12 clears): choosing
// the same set three times runs through the node alone, the node and its subtree, and no
// override. The display link implements the target; "OM-" keeps the mode in the file.

#include <QString>

namespace quill {

class TOneColorScheme;

class TNodeOverrideTarget {
public:
    virtual ~TNodeOverrideTarget() = default;
    virtual int pNodeColorStyleOverride() const = 0;
    // Stores and records a new mode and repaints (the link's setter).
    virtual void set_pNodeColorStyleOverride(int yValue) = 0;
    // The document's scheme (the top link's); nil counts as a scheme without override sets.
    virtual const TOneColorScheme* mOverrideScheme() const = 0;
    // Marks that a menu command is running (the tree menu rebuilds at idle time then).
    virtual void mMarkMenuEvent() = 0;
};

// The number of override sets of a scheme; 0 for nil.
int mOverrideSetCount(const TOneColorScheme* yScheme);

// The mode after choosing set yMode; 0 for a set the scheme does not have.
int mNewNodeColorStyleOverride(const TNodeOverrideTarget& yTarget, int yMode);
// The command of set yMode (1 to 11): marks the menu event and sets the next mode.
void mNodeColorStyleOverrideCommand(TNodeOverrideTarget& vTarget, int yMode);
void mClearTheNodeColorStyleOverrideMode(TNodeOverrideTarget& vTarget);

// "OM-" value: the mode as a signed decimal; read back 0 when it is no integer.
QString mOverrideModeText(int yMode);
int mReadOverrideModeText(const QString& yValue);

} // namespace quill
