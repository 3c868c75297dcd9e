/*
 * Passes the parent on to the base control and adds no state.
 */
#include "listbox/TSimpleListBox.h"

TSimpleListBox::TSimpleListBox(QWidget* parent) : TCustomSimpleListBox(parent) {}
