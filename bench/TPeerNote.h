#pragma once

#include <QByteArray>

struct TPeerFolder;

/// A note of the peers' trees, as a Qt developer keeps one: its own object, made with `new`,
/// and its text in a QByteArray.
struct TPeerNote {
    TPeerFolder* Parent = nullptr;
    double Stamp = 0;
    QByteArray Text;
};
