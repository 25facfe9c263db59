#pragma once
// A text edit with a round clear mark at one end and the placeholder "Search";
// clicking the mark empties the text in one edit bracket.
#include "lyrgui/lib/controls/ctextedit.h"

namespace LYRGUI {

class CSearchTextEdit : public CTextEdit {
public:
    CSearchTextEdit(const CRect& size, IControlListener* listener, int32_t tag = -1,
                    CBitmap* background = nullptr, int32_t style = 0);
    ~CSearchTextEdit() noexcept override;

    void draw(CDrawContext* context) override;
    MouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;

    CRect editRect() const override;
    CRect editVisibleRect() const override;
    void editTextChanged() override;

    void setClearMarkInset(const CPoint& inset);
    const CPoint& getClearMarkInset() const { return clearMarkInset; }
    CRect getClearMarkRect() const;
    CRect getTextRect() const;

private:
    void drawClearMark(CDrawContext* context) const;

    CPoint clearMarkInset{2., 2.};
};

} // namespace LYRGUI
