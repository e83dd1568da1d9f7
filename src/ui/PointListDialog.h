#pragma once
// The list of a model's points and faces: names, coordinates and colours, searchable, drawn
// a visible row at a time so that it stays quick for a million rows. "Use" puts the chosen
// point or face into the collector of the dialog the user worked in last.

#include <string>
#include <vector>

#include "model/Names.h"
#include "ui/Look.h"
#include "ui/ModelRows.h"

class Fl_Box;
class Fl_Button;
class Fl_Input;
class Fl_Table_Row;
class Fl_Widget;

namespace vorlakine {

class PointListDialog : public Look {
public:
    static constexpr int initialWidth = 620;
    static constexpr int initialHeight = 440;
    static constexpr int minimumWidth = 300;
    static constexpr int minimumHeight = 250;

    // Builds and shows the list of the model of the main window `parent`.
    explicit PointListDialog(Look* parent);

    // The list of the main window already open, brought to the front, or a new one.
    static PointListDialog* openFor(Look* mainWindow);
    // The menu entry's callback: the window of the widget is the main window.
    static void cbOpen(Fl_Widget* widget, void*);

    // What the search field does on each key: only the rows whose name holds the text stay.
    void search(const std::string& text);
    // The chosen row's point or face into the collector of the dialog worked in last; false
    // (and a hint) when there is no chosen row or no such dialog.
    bool useChosen();
    // Chooses the point's row and scrolls it into view (the search is cleared when it hides
    // the row); false when the model has no such point.
    bool showPoint(const PointName& name);
    // The rows follow the model.
    void modelChanged() override;
    void resize(int x, int y, int w, int h) override;

    const ModelRows& getRows() const { return rows; }
    // The rows the list shows, in order, as rows of getRows().
    const std::vector<ModelRows::Row>& shownRows() const { return listed; }
    // The position among the listed rows of the chosen one; -1 when none is chosen.
    int chosenRow() const;
    // The middle of a cell in the window, for pointing at it; false when it is out of view.
    bool cellCentre(int shownRow, int column, int& x, int& y) const;
    // The text of a cell as the list draws it: columns kind, name, coordinates, colour.
    std::string cellText(int shownRow, int column) const;

    Fl_Input* getSearchInput() const { return searchInput; }
    Fl_Table_Row* getTable() const { return table; }
    Fl_Box* getCountBox() const { return countBox; }
    Fl_Button* getUseButton() const { return useButton; }
    Fl_Box* getHintBox() const { return hintBox; }

private:
    static void searchCallback(Fl_Widget* widget, void* dialog);
    static void useCallback(Fl_Widget* widget, void* dialog);
    void place();
    void showCount();
    void hint(const std::string& text);

    ModelRows rows;
    std::vector<ModelRows::Row> listed;
    std::string countText, hintText;
    Fl_Input* searchInput;
    Fl_Table_Row* table;
    Fl_Box* countBox;
    Fl_Button* useButton;
    Fl_Box* hintBox;
};

// A point picked on the view: into the collector of the main window's dialog worked in last,
// or, without one, chosen in the main window's point list.
void pickPoint(Look* mainWindow, const PointName& name);

} // namespace vorlakine
