// FormAnalysis, the window 「解析結果」: pictures of the name model on tabs
// (the letters, the word lengths, the follow weights, the vowel classes and
// marks), each of which can be saved as PNG or SVG. The pictures come from
// the same drawing code as kanaforge-cli model --svg. Its controls are its
// own; tests reach them by their object names.
#pragma once

#include <QWidget>
#include <array>
#include <string>

#include "generate/GenerationOptions.h"
#include "model/AnalysisFile.h"
#include "pictures/ModelPictures.h"

class QCheckBox;
class QPushButton;
class QTabWidget;

namespace kanaforge {

class Platform;
class SvgPictureView;

class TFormAnalysis final : public QWidget {
    Q_OBJECT
public:
    // saveFolder: where the save dialogs start.
    TFormAnalysis(Platform& platform, QString saveFolder, QWidget* parent = nullptr);

    // Draws every picture anew from the analysis and the generation options.
    void ShowAnalysis(const Analysis& analysis, const GenerationOptions& options);

    QSize sizeHint() const override;

private:
    // The picture of the tab shown (for the letters tab, in the order chosen).
    pictures::PictureKind CurrentPicture() const;

    // ---- Controls (object names as here) ----
    QTabWidget* TabPictures = nullptr;
    QCheckBox* ChkByFrequency = nullptr;  // letters by frequency instead of kana order
    SvgPictureView* ViewLetters = nullptr;
    SvgPictureView* ViewLengths = nullptr;
    SvgPictureView* ViewFollow = nullptr;
    SvgPictureView* ViewClasses = nullptr;
    QPushButton* BtnSavePng = nullptr;
    QPushButton* BtnSaveSvg = nullptr;
    QPushButton* BtnClose = nullptr;

    void CreateTabs();
    void CreateButtons();
    void ShowLetterOrder();
    QString FollowHoverText(QPointF point) const;
    void SavePicture(bool png);
    const std::string& PictureOf(pictures::PictureKind kind) const;
    SvgPictureView* ViewOf(pictures::PictureKind kind) const;

    Platform& platform_;
    QString saveFolder_;
    NameModel model_;
    std::array<std::string, pictures::AllPictureKinds.size()> pictures_;
};

}  // namespace kanaforge
