/*
 * Offers the input encoding in one combo box and translates between its rows and the optional
 * encoding in the settings. One table serves both directions: rows are added in table order, so a
 * row number is also a table index. Reading back returns a copy of the given settings with only
 * the encoding replaced.
 */
#include "ui/FmOptionInputFile.h"

#include <QComboBox>
#include <QLabel>
#include <array>

#include "ui/Hints.h"

namespace kanaforge {

namespace {

struct EncodingEntry {
    const char16_t* caption;
    std::optional<InputEncoding> encoding;
};

// An entry without an encoding stands for detection. The order here is the order on screen, and
// the array size has to follow the number of entries.
const std::array<EncodingEntry, 7> kEntries{{
    {u"自動判別", std::nullopt},
    {u"Shift-JIS", InputEncoding::ShiftJis},
    {u"UTF-8", InputEncoding::Utf8},
    {u"UTF-16LE", InputEncoding::Utf16Le},
    {u"UTF-16BE", InputEncoding::Utf16Be},
    {u"EUC-JP", InputEncoding::EucJp},
    {u"JIS (ISO-2022-JP)", InputEncoding::Iso2022Jp},
}};

}  // namespace

TInputFilePage::TInputFilePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetInputFile"));
    LblEncoding = new QLabel(QStringLiteral("入力ﾌｧｲﾙの文字コード"), this);
    LblEncoding->setObjectName(QStringLiteral("LblEncoding"));
    LblEncoding->move(16, 16);
    LblEncoding->adjustSize();
    CmbEncoding = new QComboBox(this);
    CmbEncoding->setObjectName(QStringLiteral("CmbEncoding"));
    CmbEncoding->setGeometry(32, 40, 180, 24);
    for (const EncodingEntry& entry : kEntries)
        CmbEncoding->addItem(QString::fromUtf16(entry.caption));
    SetHint(CmbEncoding, QStringLiteral("|開いて解析、追加で開いて解析で読むﾌｧｲﾙの文字コードです"),
            false);
    LblEncodingNote =
        new QLabel(QStringLiteral("自動判別では、ﾌｧｲﾙごとに先頭から文字コードを判別します。"
                                  "判別できないときは Shift-JIS として読みます。"),
                   this);
    LblEncodingNote->setObjectName(QStringLiteral("LblEncodingNote"));
    LblEncodingNote->setWordWrap(true);
    LblEncodingNote->setGeometry(16, 80, 250, 64);
}

void TInputFilePage::SetSettings(const ConditionSettings& settings) {
    for (std::size_t i = 0; i < kEntries.size(); ++i) {
        // Two empty optionals compare equal, so settings without an encoding select the detection
        // row.
        if (kEntries[i].encoding == settings.inputEncoding)
            CmbEncoding->setCurrentIndex(static_cast<int>(i));
    }
}

ConditionSettings TInputFilePage::Choices(const ConditionSettings& settings) const {
    ConditionSettings chosen = settings;
    // With no row selected the index is -1, which turns into a huge unsigned number, fails the
    // range test below and ends as detection.
    const auto index = static_cast<std::size_t>(CmbEncoding->currentIndex());
    chosen.inputEncoding = index < kEntries.size() ? kEntries[index].encoding : std::nullopt;
    return chosen;
}

}  // namespace kanaforge
