#include "VMEdit/THeldItem.h"

#include "VM/TVMNote.h"
#include "VMEdit/ItemPlace.h"
#include "VMEdit/TEditContext.h"

THeldItem::~THeldItem() {
    if (item_ != nullptr) {
        context_.Forget(item_);
        delete item_;
    }
}

void THeldItem::TakeOut(TVMNote* item) {
    item->SetParent(nullptr);
    item_ = item;
}

void THeldItem::PutBack(TVMFolder* parent, int index) {
    TVMNote* item = item_;
    item_ = nullptr;
    PutAt(item, parent, index);
}
