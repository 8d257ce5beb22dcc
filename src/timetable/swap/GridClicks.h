#pragma once

namespace kelvor {

struct ConditionState;
struct DocumentState;
struct MasterGridState;
struct SchedulerState;
struct SchoolStructureState;
class DocumentGates;
class GridClickHost;
class Prompts;

// OnMasterGridClick: a left click on the master grid's current cell. In this order: a header
// does nothing; a locked timetable only shows the hints of the cell; the fixed-lesson toggle
// mode fixes a white or unfixes an olive cell; a fixed lesson shows its hint; an open fixed
// lesson window places its lesson; marking mode marks; otherwise the normal road selects the
// cell (the current-cell handler) or, clicked twice, cancels the selection.
void OnMasterGridClick(DocumentState &document, const SchoolStructureState &structure, ConditionState &constraints,
                       MasterGridState &grid, const SchedulerState &scheduler, Prompts &prompts, GridClickHost &host);

// OnMasterGridCellChanged: the current-cell handler (the status hints, and the swap engine in
// DayColumnsLayout on an unlocked timetable). The class view calls it too. True when the swap
// engine evaluated the cell: only then do the colours of its class mark where it may go.
bool OnMasterGridCellChanged(DocumentState &document, const SchoolStructureState &structure,
                             ConditionState &constraints, MasterGridState &grid, const SchedulerState &scheduler,
                             Prompts &prompts, GridClickHost &host);

// A right click on the cell at (row, column): the fill menu in marking mode; with the fixed
// lesson window open the cell becomes the current cell and a body cell pops up 人工菜单;
// otherwise the grid returns to DayColumnsLayout (the layout switch of the gates) and the class
// timetable opens.
void OnMasterGridRightClick(MasterGridState &gridState, GridClickHost &host, DocumentGates &gates, int row,
                            int column);

// ShowPeriodSubjectCount: "本节课有 " n " 节" subject in status part 0, n the cells of the
// current cell's period on its day whose subject is the current cell's.
void ShowPeriodSubjectCount(const MasterGridState &gridState, const SchoolStructureState &structure,
                            GridClickHost &host);

} // namespace kelvor
