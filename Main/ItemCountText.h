#pragma once

#include <QString>

/// The row count of a tree view followed by the Russian word for "object" in the form that the
/// number asks for: "1 объект", "2 объекта", "5 объектов", "11 объектов", "21 объект".
QString ItemCountText(int count);
