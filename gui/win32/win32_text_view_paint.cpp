// Win32 backend: the text view's layout, scrolling and painting.

#include "win32_scoped.h"
#include "win32_text_view.h"

#include <algorithm>

namespace gui::win32 {

namespace {
// Turns the model's lines into pixels and back, scrolls them and paints them. measureFont sets the
// line height, average width and margin that the rest of the layout uses, so it has to come before
// fitPage. Painting, caret and mouse share one geometry: extentsOf measures a line, lineLeft
// places it by alignment and xOffset_, and xOf, posInLineAt and paint build on both. The model
// holds the top line, while xOffset_ is the sideways scroll in pixels.
HFONT FontOr(HFONT font) {
    return font ? font : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}
} // namespace

// A failed measurement keeps the old sizes. The floor of 1 matters because lineHeight_ and,
// through the tab stop, averageWidth_ are divisors elsewhere. An average width of 7 gives a margin
// of 2.
void TextView::measureFont() {
    const WindowDc dc(hwnd_);
    const SelectedObject selected(dc.get(), FontOr(font_));
    TEXTMETRICW tm{};
    if (::GetTextMetricsW(dc.get(), &tm)) {
        lineHeight_ = std::max<int>(1, tm.tmHeight);
        averageWidth_ = std::max<int>(1, tm.tmAveCharWidth);
    }
    margin_ = std::max(1, averageWidth_ / 3);
}

RECT TextView::textRect() const {
    RECT r{};
    ::GetClientRect(hwnd_, &r);
    r.left += margin_;
    r.right = std::max(r.left, r.right - margin_);
    r.top += 1;
    return r;
}

void TextView::fitPage() {
    const RECT r = textRect();
    model_.setPageLines(
        static_cast<size_t>(std::max(1, static_cast<int>(r.bottom - r.top) / lineHeight_)));
}

void TextView::scrollTo(size_t topLine) {
    const size_t before = model_.topLine();
    model_.scrollTo(topLine);
    if (model_.topLine() != before)
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    updateScrollBar();
    placeCaret();
}

// Set only when something changed: appends come once a frame, most of them off screen.
void TextView::updateScrollBar() {
    SCROLLINFO si{};
    si.cbSize = sizeof(si);
    si.fMask = SIF_PAGE | SIF_RANGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    si.nMax = static_cast<int>(std::min<size_t>(model_.lineCount() - 1, 0x7FFFFFFF));
    si.nPage = static_cast<UINT>(visibleLines());
    si.nPos = static_cast<int>(model_.topLine());
    // A zero cbSize in shownBar_ means nothing has been stored yet, so matching numbers alone
    // cannot skip the call.
    if (si.nMax == shownBar_.nMax && si.nPage == shownBar_.nPage && si.nPos == shownBar_.nPos &&
        shownBar_.cbSize)
        return;
    shownBar_ = si;
    ::SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

// A tab reaches the next stop, every eight average characters, as in an edit control.
std::vector<int> TextView::extentsOf(HDC dc, std::wstring_view line) const {
    // x[i] is the left edge of character i from the line's start, and the extra last entry is the
    // full width, which callers read with back().
    std::vector<int> x(line.size() + 1, 0);
    const int tabStop = kTabStopChars * averageWidth_;
    for (size_t start = 0; start < line.size();) {
        const size_t tab = std::min(line.find(L'\t', start), line.size());
        const int origin = x[start];
        if (tab > start) {
            SIZE size{};
            ::GetTextExtentExPointW(dc, line.data() + start, static_cast<int>(tab - start), 0,
                                    nullptr, x.data() + start + 1, &size);
            for (size_t i = start + 1; i <= tab; ++i)
                x[i] += origin;
        }
        if (tab == line.size())
            break;
        // The tab always moves on: with stops every 48 pixels, 50 goes to 96, and so does 48
        // exactly.
        x[tab + 1] = (x[tab] / tabStop + 1) * tabStop;
        start = tab + 1;
    }
    return x;
}

// Lines narrower than the text rectangle keep to its left, centre or right.
int TextView::lineLeft(int lineWidth) const {
    const RECT r = textRect();
    const int room = static_cast<int>(r.right - r.left);
    int offset = 0;
    if (lineWidth < room) {
        const LONG_PTR style = ::GetWindowLongPtrW(hwnd_, GWL_STYLE);
        if (style & ES_RIGHT)
            offset = room - lineWidth;
        else if (style & ES_CENTER)
            offset = (room - lineWidth) / 2;
    }
    return static_cast<int>(r.left) + offset - xOffset_;
}

int TextView::xOf(size_t pos) const {
    const size_t line = model_.lineOf(pos);
    const std::wstring_view text = AsWide(model_.lineText(line));
    if (text.empty())
        return lineLeft(0);
    const WindowDc dc(hwnd_);
    const SelectedObject selected(dc.get(), FontOr(font_));
    const std::vector<int> x = extentsOf(dc.get(), text);
    // A position past the line's text, such as inside its break, is taken as the end of the text.
    const size_t at = std::min(pos - model_.lineStart(line), text.size());
    return lineLeft(x.back()) + x[at];
}

// The caret stop nearest to x; the two halves of a surrogate pair stay together.
size_t TextView::posInLineAt(size_t line, int x) const {
    const std::wstring_view text = AsWide(model_.lineText(line));
    const size_t start = model_.lineStart(line);
    if (text.empty())
        return start;
    const WindowDc dc(hwnd_);
    const SelectedObject selected(dc.get(), FontOr(font_));
    const std::vector<int> ext = extentsOf(dc.get(), text);
    const int left = lineLeft(ext.back());
    size_t at = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        // Each character splits at its middle: with left at 0, one from 10 to 20 gives its own
        // position for x 14 and the next one for 15. Beyond the last middle, the end of the line
        // stands.
        if (x < left + (ext[i] + ext[i + 1]) / 2) {
            at = i;
            break;
        }
    }
    if (at > 0 && at < text.size() && text[at] >= 0xDC00 && text[at] <= 0xDFFF)
        --at;
    return start + at;
}

size_t TextView::posAt(POINT pt) const {
    const RECT r = textRect();
    const int dy = static_cast<int>(pt.y - r.top);
    // Division rounds toward zero, which would put a point just above the text in row 0. At 16
    // pixels a line, dy from -1 to -16 gives row -1 and -17 gives -2, so a drag above the view
    // reaches the lines above it.
    const long row = dy >= 0 ? dy / lineHeight_ : -1 - (-dy - 1) / lineHeight_;
    const long line = std::clamp<long>(static_cast<long>(model_.topLine()) + row, 0,
                                       static_cast<long>(model_.lineCount()) - 1);
    return posInLineAt(static_cast<size_t>(line), pt.x);
}

// Up and down by whole lines, as the model decides; sideways so that the caret has a third of
// the width around it.
void TextView::scrollCaretIntoView() {
    const size_t before = model_.topLine();
    model_.scrollToCaret();
    if (model_.topLine() != before)
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    const RECT r = textRect();
    const int room = static_cast<int>(r.right - r.left);
    // xOf already subtracts xOffset_; adding it back gives an x that does not depend on the
    // scroll.
    const int x = xOf(model_.caret()) + xOffset_ - static_cast<int>(r.left); // in the text
    // With 300 pixels of room and no offset, x 350 sets the offset to 150, which leaves the caret
    // two thirds across. Going left of the view puts it one third in, unless that would scroll
    // before the start.
    int offset = xOffset_;
    if (x < offset)
        offset = std::max(0, x - room / 3);
    else if (x >= offset + room)
        offset = x - room * 2 / 3;
    if (offset != xOffset_) {
        xOffset_ = offset;
        ::InvalidateRect(hwnd_, nullptr, FALSE);
    }
    updateScrollBar();
    placeCaret();
}

void TextView::placeCaret() {
    // The system caret is shared between windows, so it is moved only while this view has the
    // focus.
    if (!focused_)
        return;
    const size_t line = model_.lineOf(model_.caret());
    const RECT r = textRect();
    const long row = static_cast<long>(line) - static_cast<long>(model_.topLine());
    // The row after the last whole one may be partly visible and counts. Other rows off screen
    // park the caret above the view, where it cannot be seen.
    const long y = row >= 0 && row <= visibleLines() ? r.top + row * lineHeight_ : -2 * lineHeight_;
    ::SetCaretPos(xOf(model_.caret()), static_cast<int>(y));
}

void TextView::onVScroll(WORD code) {
    const auto page = static_cast<size_t>(visibleLines());
    size_t top = model_.topLine();
    switch (code) {
    case SB_LINEUP:
        top = top > 0 ? top - 1 : 0;
        break;
    case SB_LINEDOWN:
        ++top;
        break;
    case SB_PAGEUP:
        top = top > page ? top - page : 0;
        break;
    case SB_PAGEDOWN:
        top += page;
        break;
    case SB_TOP:
        top = 0;
        break;
    case SB_BOTTOM:
        top = model_.maxTopLine();
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_TRACKPOS;
        if (::GetScrollInfo(hwnd_, SB_VERT, &si))
            top = static_cast<size_t>(std::max(0, si.nTrackPos));
        break;
    }
    default:
        return;
    }
    scrollTo(top);
}

void TextView::onMouseWheel(short delta) {
    UINT perNotch = 3;
    ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &perNotch, 0);
    if (perNotch == 0)
        return;
    if (perNotch == WHEEL_PAGESCROLL)
        perNotch = static_cast<UINT>(visibleLines());
    // Fine wheels send less than a notch at a time, so the part that makes no whole line is kept.
    // At 3 lines a notch, 30 gives nothing; another 30 makes 60, which scrolls one line, uses 40
    // and keeps 20.
    wheelRest_ += delta;
    const int lines = wheelRest_ * static_cast<int>(perNotch) / WHEEL_DELTA;
    if (lines == 0)
        return;
    wheelRest_ -= lines * WHEEL_DELTA / static_cast<int>(perNotch);
    const long top = static_cast<long>(model_.topLine()) - lines;
    scrollTo(static_cast<size_t>(std::max(0L, top)));
}

// The whole view is redrawn, not just the uncovered strip, because centred and right-aligned lines
// take their place from the width.
void TextView::onSize() {
    fitPage();
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

// A line without tabs is one ExtTextOutW; with tabs, each run between them is drawn at its own
// place (EXT holds the x of each character), and the tabs themselves leave blank space.
void TextView::drawLine(HDC dc, int left, int y, const RECT& clip, std::wstring_view text,
                        const std::vector<int>* ext) const {
    if (!ext) {
        ::ExtTextOutW(dc, left, y, ETO_CLIPPED, &clip, text.data(), static_cast<UINT>(text.size()),
                      nullptr);
        return;
    }
    for (size_t start = 0; start < text.size();) {
        const size_t tab = std::min(text.find(L'\t', start), text.size());
        if (tab > start)
            ::ExtTextOutW(dc, left + (*ext)[start], y, ETO_CLIPPED, &clip, text.data() + start,
                          static_cast<UINT>(tab - start), nullptr);
        start = tab + 1;
    }
}

// Everything is drawn into a bitmap first, so nothing flickers; each line on screen is drawn
// once, and the selected part of a line again over the highlight, clipped to it.
void TextView::paint() {
    const PaintSession session(hwnd_);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    const MemoryDc memory(session.get());
    const UniqueBitmap bitmap(::CreateCompatibleBitmap(session.get(), client.right, client.bottom));
    if (!memory.get() || !bitmap)
        return;
    // Declared after the DC and the bitmap, so it is destroyed before them; a bitmap must not be
    // deleted while it is selected into a DC.
    const SelectedObject bitmapSelected(memory.get(), bitmap.get());
    const SelectedObject fontSelected(memory.get(), FontOr(font_));
    HDC dc = memory.get();

    ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    const bool enabled = ::IsWindowEnabled(hwnd_) != FALSE;
    // As with a standard edit control, a disabled or read-only view asks for the static colours.
    const UINT colourMessage = enabled && !readOnly() ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
    HWND parent = ::GetParent(hwnd_);
    // The parent may set its own colours on dc while answering, so the defaults go in before and
    // the grey of a disabled view after. The brush is not ours to delete.
    auto brush = parent ? reinterpret_cast<HBRUSH>(::SendMessageW(parent, colourMessage,
                                                                  reinterpret_cast<WPARAM>(dc),
                                                                  reinterpret_cast<LPARAM>(hwnd_)))
                        : nullptr;
    if (!brush)
        brush = ::GetSysColorBrush(COLOR_WINDOW);
    ::FillRect(dc, &client, brush);
    if (!enabled)
        ::SetTextColor(dc, ::GetSysColor(COLOR_GRAYTEXT));

    const RECT r = textRect();
    const bool showSelection = focused_ && model_.hasSelection();
    for (int row = 0; row <= visibleLines(); ++row) {
        const size_t line = model_.topLine() + static_cast<size_t>(row);
        if (line >= model_.lineCount())
            break;
        const std::wstring_view text = AsWide(model_.lineText(line));
        if (text.empty())
            continue;
        const int y = static_cast<int>(r.top) + row * lineHeight_;
        RECT clip{r.left, y, r.right, y + lineHeight_};
        const size_t start = model_.lineStart(line);
        // Cuts the selection to this line: a line at 10 with 5 characters and a selection from 12
        // to 30 gives 12 to 15. A line outside it gives two equal ends and no highlight.
        const size_t selFrom = std::clamp(model_.selStart(), start, start + text.size());
        const size_t selTo = std::clamp(model_.selEnd(), start, start + text.size());
        const bool selectedHere = showSelection && selFrom < selTo;
        const bool leftAligned =
            (::GetWindowLongPtrW(hwnd_, GWL_STYLE) & (ES_CENTER | ES_RIGHT)) == 0;
        const bool tabbed = text.find(L'\t') != std::wstring_view::npos;
        std::vector<int> ext;
        // Measuring is skipped for a plain left-aligned line, whose place does not depend on its
        // width, so lineLeft(0) serves below.
        if (selectedHere || !leftAligned || tabbed)
            ext = extentsOf(dc, text);
        const int left = ext.empty() ? lineLeft(0) : lineLeft(ext.back());
        drawLine(dc, left, y, clip, text, tabbed ? &ext : nullptr);
        if (selectedHere) {
            RECT highlight{std::max<LONG>(clip.left, left + ext[selFrom - start]), y,
                           std::min<LONG>(clip.right, left + ext[selTo - start]), y + lineHeight_};
            const COLORREF text0 = ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
            const COLORREF back0 = ::SetBkColor(dc, ::GetSysColor(COLOR_HIGHLIGHT));
            ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &highlight, nullptr, 0, nullptr);
            drawLine(dc, left, y, highlight, text, tabbed ? &ext : nullptr);
            ::SetTextColor(dc, text0);
            ::SetBkColor(dc, back0);
        }
    }
    // Only the area that needs repainting is copied to the window.
    const RECT& area = session.area();
    ::BitBlt(session.get(), area.left, area.top, area.right - area.left, area.bottom - area.top, dc,
             area.left, area.top, SRCCOPY);
}

} // namespace gui::win32
