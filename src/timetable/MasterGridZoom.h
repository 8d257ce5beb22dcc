#pragma once

#include <QString>

namespace kelvor {

struct DocumentState;
struct MasterGridState;
class DocumentHost;
class MasterGrid;

// Zoom of the master grid: the whole week shrunk into the grid's own area, and back to
// large cells. The state is the flag gGridZoomed of the grid state; the menu item
// 缩放总表以全部显示 shows the caption that goes with it.
namespace zoomtext {
// The item's name, and its caption while the grid is at normal size.
inline const QString NormalCaption = QStringLiteral("缩放总表以全部显示");
// Its caption while the grid is zoomed.
inline const QString ZoomedCaption = QStringLiteral("总表恢复正常显示");
// The caption of the item for a zoom state.
inline QString ZoomItemCaption(bool zoomed)
{
    return zoomed ? ZoomedCaption : NormalCaption;
}
inline const QString ColumnTipPrefix = QStringLiteral("所选班级:");
constexpr int ToolbarButton = 24;
constexpr int NormalColumnWidth = 85;
constexpr int NormalRowHeight = 60;
constexpr int NormalFontSize = 17;
constexpr int ZoomedFontSize = 12;
// The corner's text shrinks down to this size to fit the narrow first column.
constexpr int SmallestCornerFontSize = 6;
constexpr int CornerPadding = 8;
} // namespace zoomtext

// Sizes of a zoomed grid whose control is width x height with rows x columns cells.
struct ZoomSizes {
    int columnWidth = 0; // every column but column 0
    int rowHeight = 0;   // every row but rows 0 and 1
    int row0Height = 30;
    int row1Height = 0;
    int column0Width = 0;

    bool operator==(const ZoomSizes &) const = default;
};

// classRows: the grid shows ClassRowsLayout (classes down). Needs at least three rows and
// two columns.
ZoomSizes ComputeZoomSizes(int width, int height, int rows, int columns, bool classRows);

// True while the grid is zoomed.
bool IsMasterGridZoomed(const MasterGridState &gridState);

// Menu 缩放总表以全部显示 / 总表恢复正常显示 and toolbar button 24. Without grade names it does
// nothing. Otherwise it shows the grid page and zooms or restores, changing the caption and
// the pressed state of button 24.
void ToggleMasterGridZoom(MasterGridState &gridState, const DocumentState &document, DocumentHost &host);

// The balloon tip of the grid: "所选班级:" and the class heading of the current cell's
// column while zoomed and the current column is a body column; otherwise empty.
QString ZoomedColumnTip(const MasterGridState &gridState);

} // namespace kelvor
