// The content of the font chooser: the face list, the size list "3" … "130", the check boxes
// "굵게", "기울임꼴", "밑줄", "취소선" and the preview. The page edits a copy of the caller's
// font record; every change in the lists or the boxes is read back into it at once.
#pragma once

#include "controls/morvagdi.h"
#include "platform/message.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <array>

namespace skivo {

class CCheckButtonObject;
class CFontPreview;
class CListBoxObject;
class CStaticObject;

class CFontPage : public QWidget, public platform::MessageTarget {
  public:
    static constexpr int kFaceListId = 22101;
    static constexpr int kSizeListId = 22106;
    static constexpr int kBoldId = 22110;
    static constexpr int kItalicId = 22109;
    static constexpr int kUnderlineId = 22107;
    static constexpr int kStrikeOutId = 22108;
    static constexpr int kMarkStripId = 907;  // the scalable-face marks
    static constexpr uint32_t kMarkMask = 0xFFFFFF;
    static constexpr int kSmallestSize = 3;  // size item i is size i + 3
    static constexpr int kLargestSize = 130;

    CFontPage(QSize size, const MorvaLogFont& font, QWidget* parent = nullptr);

    // The record as edited so far.
    const MorvaLogFont& font() const { return font_; }

    CListBoxObject* faceList() const { return faces_; }
    CListBoxObject* sizeList() const { return sizes_; }
    CCheckButtonObject* box(int id) const;
    CFontPreview* preview() const { return preview_; }
    // Image 0 (unselected) or 1 (selected) of the scalable-face mark.
    const QImage& mark(bool selected) const;

    intptr_t onMessage(const platform::Message& message) override;

  private:
    void build();
    void fillFaces();
    void showRecord();
    // Takes the state of the lists and boxes into the record and repaints the preview.
    void readBack();
    void showPreview();

    MorvaLogFont font_;
    CListBoxObject* faces_ = nullptr;  // children of the page
    CListBoxObject* sizes_ = nullptr;
    std::array<CCheckButtonObject*, 4> boxes_{};  // bold, italic, underline, strike-out
    CFontPreview* preview_ = nullptr;
    QList<QImage> marks_;
};

}  // namespace skivo
