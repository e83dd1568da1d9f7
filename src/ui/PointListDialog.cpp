/*
 * Shows a model's points and faces in a searchable table and hands the chosen one to another
 * dialog. ModelRows holds the rows of the model; search() fills listed with the rows that match,
 * and the table's row numbers are positions in listed, not rows of the model. RowTable keeps no
 * cell data: it asks the dialog for each cell as it draws. A model change rebuilds rows and then
 * repeats the search, since listed refers to rows. pickPoint tries the collecting dialog first and
 * falls back on this list.
 */
#include "ui/PointListDialog.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Table_Row.H>
#include <FL/fl_draw.H>

#include "app/Dictionary.h"
#include "geometry/Point.h"
#include "model/Space.h"
#include "ui/Collectors.h"
#include "ui/PointText.h"
#include "ui/Shell.h"
#include "ui/Layout.h"
#include "view/Feel.h"

namespace vorlakine {

namespace {

using layout::margin;
constexpr int lineHeight = layout::buttonHeight;
constexpr int searchLabelWidth = 70;
constexpr int countHeight = 20;
constexpr int buttonWidth = 120;
constexpr int headerHeight = 22;
constexpr int kindWidth = 50;
constexpr int nameWidth = 120;
constexpr int colorWidth = 160;
constexpr int coordinatesWidth = 150;  // at least
constexpr int cellFontSize = 12;
constexpr int swatchSize = 12;
constexpr int columns = 4;
enum Column { kindColumn, nameColumn, coordinatesColumn, colorColumn };

struct Texts {
    std::string title, search, kind, name, coordinates, color, point, face, use, count, noDialog, nothingChosen;
};

// Translates on the first call and returns the same strings from then on. They live as long as the
// program, which the widgets need: an FLTK label keeps the pointer it is given, not a copy.
const Texts& texts()
{
    static Texts translated;
    if (translated.title.empty())
        translated = {translate("POINT_LIST_TITLE"),       translate("POINT_LIST_SEARCH"),
                      translate("POINT_LIST_KIND"),        translate("POINT_LIST_NAME"),
                      translate("POINT_LIST_COORDINATES"), translate("POINT_LIST_COLOR"),
                      translate("POINT_LIST_POINT"),       translate("POINT_LIST_FACE"),
                      translate("POINT_LIST_USE"),         translate("POINT_LIST_COUNT"),
                      translate("POINT_LIST_NO_DIALOG"),   translate("POINT_LIST_NOTHING_CHOSEN")};
    return translated;
}

// A table that draws only the cells in view: the dialog tells what each one holds.
class RowTable : public Fl_Table_Row {
public:
    RowTable(PointListDialog* dialog, int x, int y, int w, int h) : Fl_Table_Row(x, y, w, h), dialog(dialog)
    {
        type(SELECT_SINGLE);
        selection_color(FL_SELECTION_COLOR);
        cols(columns);
        col_header(1);
        col_header_height(headerHeight);
        row_header(0);
        col_resize(1);
        // Closes the table as the current group, so that the widgets the dialog makes next become
        // its own children and not the table's.
        end();
    }

    // The coordinates take what the other columns leave beside a vertical scrollbar.
    void fitColumns()
    {
        const int inner = w() - Fl::box_dw(box()) - Fl::scrollbar_size();
        col_width(kindColumn, kindWidth);
        col_width(nameColumn, nameWidth);
        col_width(colorColumn, colorWidth);
        // The fixed columns take 50 + 120 + 160 = 330: an inner width of 580 leaves 250 for the
        // coordinates, while one of 400 would leave 70 and gets the minimum of 150, so the columns
        // then run past the right edge.
        col_width(coordinatesColumn, std::max(coordinatesWidth, inner - kindWidth - nameWidth - colorWidth));
    }

    bool cellBox(int row, int column, int& x, int& y, int& w, int& h)
    {
        int top = 0, bottom = 0, left = 0, right = 0;
        visible_cells(top, bottom, left, right);
        if (row < top || row > bottom || column < left || column > right)
            return false;
        return find_cell(CONTEXT_CELL, row, column, x, y, w, h) == 0;
    }

    int handle(int event) override
    {
        if (event == FL_KEYBOARD && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
            dialog->useChosen();
            return 1;
        }
        // The table handles the press first, so the row under the pointer is already selected when
        // useChosen looks for the chosen one.
        const int used = Fl_Table_Row::handle(event);
        // A double click on a row uses it.
        if (event == FL_PUSH && Fl::event_clicks() > 0 && callback_context() == CONTEXT_CELL)
            dialog->useChosen();
        return used;
    }

protected:
    void draw_cell(TableContext context, int row, int column, int x, int y, int w, int h) override
    {
        if (context == CONTEXT_COL_HEADER)
            drawHeader(column, x, y, w, h);
        else if (context == CONTEXT_CELL)
            drawCell(row, column, x, y, w, h);
    }

private:
    void drawHeader(int column, int x, int y, int w, int h)
    {
        const Texts& t = texts();
        // The order must follow the Column enum, which indexes this array.
        const std::string* labels[columns] = {&t.kind, &t.name, &t.coordinates, &t.color};
        fl_push_clip(x, y, w, h);
        fl_draw_box(FL_THIN_UP_BOX, x, y, w, h, col_header_color());
        fl_color(FL_FOREGROUND_COLOR);
        fl_font(FL_HELVETICA_BOLD, cellFontSize);
        fl_draw(labels[column]->c_str(), x + margin, y, w - 2 * margin, h, FL_ALIGN_LEFT);
        fl_pop_clip();
    }

    void drawCell(int row, int column, int x, int y, int w, int h)
    {
        fl_push_clip(x, y, w, h);
        fl_color(row_selected(row) ? selection_color() : FL_BACKGROUND2_COLOR);
        fl_rectf(x, y, w, h);
        // textX is where the text begins; a face's swatch moves it right by swatchSize + margin,
        // and the text's width below shrinks by as much.
        int textX = x + margin;
        if (column == colorColumn) {
            const ModelRows::Row modelRow = dialog->shownRows()[static_cast<std::size_t>(row)];
            if (dialog->getRows().kind(modelRow) == ModelRows::Kind::Face) {
                const Color c = dialog->getRows().color(modelRow);
                fl_color(fl_rgb_color(static_cast<uchar>(c.red()), static_cast<uchar>(c.green()),
                                      static_cast<uchar>(c.blue())));
                fl_rectf(textX, y + (h - swatchSize) / 2, swatchSize, swatchSize);
                fl_color(FL_FOREGROUND_COLOR);
                fl_rect(textX, y + (h - swatchSize) / 2, swatchSize, swatchSize);
                textX += swatchSize + margin;
            }
        }
        fl_color(row_selected(row) ? fl_contrast(FL_FOREGROUND_COLOR, selection_color()) : FL_FOREGROUND_COLOR);
        fl_font(column == coordinatesColumn ? FL_COURIER : FL_HELVETICA, cellFontSize);
        fl_draw(dialog->cellText(row, column).c_str(), textX, y, x + w - textX - margin, h, FL_ALIGN_LEFT);
        fl_pop_clip();
    }

    PointListDialog* dialog;
};

Look* mainWindowOf(Fl_Widget* widget)
{
    if (!widget)
        return nullptr;
    // window() is null for a widget that is itself a top window, and as_window() then gives that
    // window. A window that is no Look gives null.
    return dynamic_cast<Look*>(widget->window() ? widget->window() : widget->as_window());
}

} // namespace

// The list names every point itself: it leaves the view's name display as it is, which for a
// model of a million points would draw a million names on every frame.
PointListDialog::PointListDialog(Look* parent)
    : Look(parent, initialWidth, initialHeight, texts().title.c_str(), false), searchInput(nullptr), table(nullptr),
      countBox(nullptr), useButton(nullptr), hintBox(nullptr)
{
    resizable(nullptr);
    searchInput = new Fl_Input(searchLabelWidth, margin, initialWidth - searchLabelWidth - margin, lineHeight,
                               texts().search.c_str());
    searchInput->when(FL_WHEN_CHANGED);
    searchInput->callback(searchCallback, this);
    // The y of 0 here and below is provisional; place() sets the real boxes once all the widgets
    // exist, since it touches every one of them.
    table = new RowTable(this, margin, 0, initialWidth - 2 * margin, lineHeight);
    countBox = new Fl_Box(margin, 0, initialWidth - 2 * margin, countHeight);
    countBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
    countBox->labelsize(cellFontSize);
    useButton = new Fl_Button(margin, 0, buttonWidth, lineHeight, texts().use.c_str());
    useButton->callback(useCallback, this);
    hintBox = new Fl_Box(buttonWidth + 2 * margin, 0, initialWidth - buttonWidth - 3 * margin, lineHeight);
    hintBox->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP | FL_ALIGN_WRAP);
    hintBox->labelsize(cellFontSize);
    end();
    size_range(minimumWidth, minimumHeight);
    place();
    modelChanged();
    show();
}

// A list that was closed but is still among the children is passed over, and a new one is built.
PointListDialog* PointListDialog::openFor(Look* mainWindow)
{
    if (!mainWindow)
        return nullptr;
    for (Look* child : mainWindow->getChildren())
        if (PointListDialog* list = dynamic_cast<PointListDialog*>(child))
            if (list->shown()) {
                list->show();
                return list;
            }
    return new PointListDialog(mainWindow);
}

void PointListDialog::cbOpen(Fl_Widget* widget, void*)
{
    Look* main = mainWindowOf(widget);
    Feel* view = main ? main->ownView() : nullptr;
    if (!view)
        return;
    if (view->getChars().charsSize() == 0) {
        if (Shell* shell = dynamic_cast<Shell*>(main))
            Shell::warnNoSpace(shell);
        return;
    }
    openFor(main);
}

void PointListDialog::place()
{
    const int width = w(), height = h();
    // Placed from the bottom up: the button line, the count above it, and the table takes the
    // height left between the count and the search field, though at least one line.
    const int useY = height - closeBottomOffset - margin - lineHeight;
    const int countY = useY - margin - countHeight;
    const int tableY = margin + lineHeight + margin;
    searchInput->resize(searchLabelWidth, margin, width - searchLabelWidth - margin, lineHeight);
    table->resize(margin, tableY, width - 2 * margin, std::max(lineHeight, countY - margin - tableY));
    static_cast<RowTable*>(table)->fitColumns();
    countBox->resize(margin, countY, width - 2 * margin, countHeight);
    useButton->resize(margin, useY, buttonWidth, lineHeight);
    hintBox->resize(buttonWidth + 2 * margin, useY, width - buttonWidth - 3 * margin, lineHeight);
    Look::relayout();
}

void PointListDialog::resize(int x, int y, int w, int h)
{
    Look::resize(x, y, w, h);
    // A resize that comes before the table exists has nothing to lay out; the constructor calls
    // place() later.
    if (table)
        place();
}

void PointListDialog::modelChanged()
{
    // Without a view the list is empty. Searching again with the text still in the field keeps the
    // user's filter, but drops the choice and the scroll position.
    Feel* view = parentView();
    rows = view ? ModelRows(view->getSpace()) : ModelRows();
    search(searchInput->value());
}

void PointListDialog::search(const std::string& text)
{
    // showPoint finds rows in listed by binary search, so they must be in ascending order.
    listed = rows.search(text);
    table->rows(static_cast<int>(listed.size()));
    // The selection is kept by position, and a position now means another row, so it is cleared.
    table->select_all_rows(0);
    table->row_position(0);
    hint(std::string());
    showCount();
    table->redraw();
}

void PointListDialog::showCount()
{
    // Shown rows first, then the total. The text is a member because the label keeps only its
    // pointer.
    countText = Dictionary::substitute(texts().count, {std::to_string(listed.size()), std::to_string(rows.size())});
    countBox->label(countText.c_str());
    countBox->redraw();
}

void PointListDialog::hint(const std::string& text)
{
    hintText = text;
    hintBox->label(hintText.c_str());
    redraw();
}

int PointListDialog::chosenRow() const
{
    // The row clicked last is the chosen one, unless the choice moved by the keys.
    const int clicked = table->callback_row();
    // The last clicked position may be stale: after a search cuts 50 rows to 10, position 40 fails
    // the range check. The table selects a single row, so the scan below can stop at the first
    // hit.
    if (clicked >= 0 && clicked < table->rows() && table->row_selected(clicked) == 1)
        return clicked;
    for (int r = 0; r < table->rows(); ++r)
        if (table->row_selected(r) == 1)
            return r;
    return -1;
}

bool PointListDialog::cellCentre(int shownRow, int column, int& x, int& y) const
{
    int cx = 0, cy = 0, cw = 0, ch = 0;
    if (!static_cast<RowTable*>(table)->cellBox(shownRow, column, cx, cy, cw, ch))
        return false;
    x = cx + cw / 2;
    y = cy + ch / 2;
    return true;
}

std::string PointListDialog::cellText(int shownRow, int column) const
{
    if (shownRow < 0 || static_cast<std::size_t>(shownRow) >= listed.size())
        return std::string();
    const ModelRows::Row row = listed[static_cast<std::size_t>(shownRow)];
    const bool point = rows.kind(row) == ModelRows::Kind::Point;
    switch (column) {
    case kindColumn:
        return point ? texts().point : texts().face;
    case nameColumn:
        return std::string(rows.name(row));
    case coordinatesColumn: {
        Feel* view = parentView();
        if (!point || !view)
            return std::string();
        // Read from the view at each call: the list stores no coordinates, so a cell costs a
        // lookup when its text is asked for.
        const RealVector x = view->getPoint(PointName::parse(rows.name(row))).getCoords();
        return coordinatesText(x.values().data(), x.values().size());
    }
    case colorColumn:
        return point ? std::string() : rows.color(row).toString();
    default:
        return std::string();
    }
}

bool PointListDialog::useChosen()
{
    const int chosen = chosenRow();
    if (chosen < 0) {
        hint(texts().nothingChosen);
        return false;
    }
    const ModelRows::Row row = listed[static_cast<std::size_t>(chosen)];
    // A FaceName carries either kind: the vertices of a face or the one name of a point.
    const FaceName names(std::string(rows.name(row)));
    Look* dialog = lastCollectingDialog(getParent());
    const bool taken = rows.kind(row) == ModelRows::Kind::Point ? collectPoints(dialog, names) : collectFace(dialog, names);
    hint(taken ? std::string() : texts().noDialog);
    return taken;
}

bool PointListDialog::showPoint(const PointName& name)
{
    const ModelRows::Row row = rows.rowOfPoint(name.toString());
    if (row >= rows.size())
        return false;
    // With rows 2, 5, 9 listed, row 5 is found at position 1, while row 6 lands on the 9 and so
    // counts as hidden. Setting the field's value does not run its callback, hence the search by
    // hand; the empty text must list every row for the second look to succeed.
    auto at = std::lower_bound(listed.begin(), listed.end(), row);
    if (at == listed.end() || *at != row) {
        searchInput->value("");
        search(std::string());
        at = std::lower_bound(listed.begin(), listed.end(), row);
    }
    const int position = static_cast<int>(at - listed.begin());
    table->select_all_rows(0);
    table->select_row(position, 1);
    table->row_position(position);
    table->redraw();
    return true;
}

void PointListDialog::searchCallback(Fl_Widget*, void* dialog)
{
    PointListDialog* list = static_cast<PointListDialog*>(dialog);
    list->search(list->searchInput->value());
}

void PointListDialog::useCallback(Fl_Widget*, void* dialog)
{
    // The result can be dropped, as useChosen has put it into the hint.
    static_cast<PointListDialog*>(dialog)->useChosen();
}

void pickPoint(Look* mainWindow, const PointName& name)
{
    if (!mainWindow || !name.isValid())
        return;
    if (collectPoints(lastCollectingDialog(mainWindow), FaceName(name)))
        return;
    // A new list has run its first search by the time openFor returns, so showPoint can look the
    // point up at once.
    if (PointListDialog* list = PointListDialog::openFor(mainWindow))
        list->showPoint(name);
}

} // namespace vorlakine
