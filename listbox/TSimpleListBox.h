#pragma once

#include "listbox/TCustomSimpleListBox.h"

/// The simple list box as forms use it: the same control with its settings and events
/// published, and nothing added.
class TSimpleListBox : public TCustomSimpleListBox {
    Q_OBJECT

public:
    explicit TSimpleListBox(QWidget* parent = nullptr);
};
