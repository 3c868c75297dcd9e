#pragma once

#include <QPainterPath>

/// The path that an EMF path bracket collects, in image pixels. While the bracket is open the
/// drawing records add figures to it instead of drawing; once it is closed the path waits for a
/// record that fills, strokes or clips with it.
class TPathBracket {
public:
    bool IsOpen() const { return open_; }

    /// Opens a bracket with an empty path.
    void Begin();
    /// Closes the bracket and keeps its path.
    void End() { open_ = false; }
    /// Closes the bracket and drops its path.
    void Abort();

    /// Adds figures of their own, such as rectangles and polygons.
    void AddFigures(const QPainterPath& figures);
    /// Continues the open figure, or starts a new one, with a path that begins at the current
    /// position.
    void Continue(const QPainterPath& path);
    /// Ends the open figure, so that the next line starts a new one.
    void BreakFigure() { figureOpen_ = false; }
    /// Closes the open figure with a line back to its start.
    void CloseFigure();

    /// The path of a closed bracket, which is used up.
    QPainterPath Take();

private:
    bool open_ = false;
    bool figureOpen_ = false;
    QPainterPath path_;
};
