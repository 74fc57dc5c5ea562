#pragma once

#include "reports/pie_pages.h"

#include <string>
#include <string_view>
#include <vector>

namespace hs {

// Text reports laid out as pages of headings, paragraphs and tables (the counting-method and comparison
// reports): the steps are PieOps, so the same painter draws them on the screen, the printer and images.
// Everything is measured from the surface: margin M = W div 17, title font L = H div 66 (rounded), body
// font F = 80% of L, row step S = F + F div 2.

// The words of `text` in lines no wider than `width` (a word wider than that stands alone on its line).
std::vector<std::string> WrapText(std::string_view text, int width, int fontHeight,
                                  const PageTextWidth& measure);

class TablePages
{
public:
    // `continued` is the title line of every page after the first.
    TablePages(int width, int height, PageTextWidth measure, std::string continued);

    int M() const { return m_; }
    int L() const { return l_; }
    int F() const { return f_; }
    int S() const { return s_; }
    int Width() const { return w_ - 2 * m_; }
    // Width of a text in the body font.
    int TextWidth(std::string_view text) const { return measure_(text, f_); }

    // Titles, headings and a table's heading row are bold; the body text is regular, as on the screen.
    // Widths are measured in bold, so regular text never runs wider than measured.
    // A centred title in the title font (wrapped when wider than the page); a centred line in the body font.
    void Title(const std::string& text);
    void CentredLine(const std::string& text);
    // A report's opening: its title lines, the line under them (whose time, when generated) and a blank row.
    void Opening(std::initializer_list<std::string> titles, const std::string& line);
    // A section heading in the title font at the left margin; it moves to a new page when the page has no
    // room for it and two rows after it.
    void Heading(const std::string& text);
    // A heading inside a section: bold body font, kept with two rows after it in the same way.
    void Subheading(const std::string& text);
    // Wrapped body text across the page.
    void Paragraph(const std::string& text);
    void Space(int rows = 1);

    struct Column
    {
        std::string Heading;
        int Width = 0; // pixels; the last column takes what is left of the page
    };
    // A table: its heading row, then the rows (each cell wrapped within its column). With `grid` every cell
    // is framed. A row that does not fit moves to a new page, which repeats the heading row.
    void Table(const std::vector<Column>& columns, const std::vector<std::vector<std::string>>& rows,
               bool grid);
    // The width a column needs for the widest of the texts, with padding.
    int ColumnWidth(std::initializer_list<std::string_view> samples) const;
    // The width column `column` needs for its heading and every row's text, with padding.
    int ColumnWidth(const std::vector<std::vector<std::string>>& rows, std::size_t column,
                    std::string_view heading) const;

    // The pages with "Page n of m" at the foot of each.
    std::vector<PieLayout> Finish();

private:
    void NewPage();
    bool Fits(int height) const { return y_ + height <= bottom_; }
    void Text(int x, int y, std::string text, int font, bool bold);
    void Line(int x1, int y1, int x2, int y2, int pen);

    int w_, h_, m_, l_, f_, s_, bottom_;
    PageTextWidth measure_;
    std::string continued_;
    std::vector<PieLayout> pages_;
    int y_ = 0;
};

} // namespace hs
