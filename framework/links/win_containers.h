#pragma once
// The labelled-field records placed on each field container, one list per container,
// and the one list of containers the framework keeps. The records themselves and the
// alignment of the fields live with the widgets (framework/ui).

#include <memory>
#include <vector>

namespace quill {

namespace vcl {
class TWinControl;
}
class TEP_CustomEdit;

// The records placed on one container (not owned).
class TWinContainer {
public:
    explicit TWinContainer(vcl::TWinControl* yWinControl) : FpWinControl(yWinControl) {}
    vcl::TWinControl* pWinControl() const { return FpWinControl; }
    int Count() const { return int(FList.size()); }
    TEP_CustomEdit* Items(int yIndex) const { return FList[size_t(yIndex)]; }
    void Add(TEP_CustomEdit* yRecord) { FList.push_back(yRecord); }
    // Forgets a record; true when it was here.
    bool mRemove(const TEP_CustomEdit* yRecord);
    // Lines the labels and controls up in two columns and applies the size rules
    // (defined with the widgets).
    void mAdjustLeftOffsets();

private:
    vcl::TWinControl* FpWinControl;
    std::vector<TEP_CustomEdit*> FList;
};

// One record list per container, owned.
class TWinContainerList {
public:
    TWinContainer* mFindWinControl(const vcl::TWinControl* yWinControl) const;
    TWinContainer* mFindOrAddWinControl(vcl::TWinControl* yWinControl);
    // A dying record leaves its container's list; an emptied list goes.
    void mForgetRecord(const TEP_CustomEdit* yRecord);
    // Every container's mAdjustLeftOffsets (defined with the widgets).
    void mAdjustAllOffsets();
    int Count() const { return int(FList.size()); }

private:
    std::vector<std::unique_ptr<TWinContainer>> FList;
};

// Created by the program entry and by test fixtures, after gSelectedFireList.
extern TWinContainerList* gWinContainerList;

} // namespace quill
