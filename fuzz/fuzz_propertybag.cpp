// libFuzzer target over what a host's form file hands a control: bytes read
// as a JSON property bag, then applied to a KMText and a QVTextArea. Bad
// input must give a clear error (ControlError or a refused bag), never a
// crash; a bag that loads must write back and load again.

#include "ControlError.h"
#include "KMText.h"
#include "PropertyBag.h"
#include "QVTextArea.h"

#include <QApplication>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {

QApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz_propertybag";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

template <typename Control>
void applyTo(const ControlKit::PropertyBag &bag)
{
    Control control;
    if (!control.readProperties(bag)) {
        if (control.lastError().isNull())
            std::abort(); // a refusal must say why
        return;
    }
    ControlKit::PropertyBag written;
    control.writeProperties(written);
    Control copy;
    if (!copy.readProperties(written)) // what a control wrote, it reads back
        std::abort();
    ControlKit::PropertyBag again;
    copy.writeProperties(again);
    if (!(again == written))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    application();
    const QJsonDocument document = QJsonDocument::fromJson(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString error;
    const std::optional<ControlKit::PropertyBag> bag = ControlKit::PropertyBag::fromJson(
        document.isArray() ? QJsonValue(document.array()) : QJsonValue(), &error);
    if (!bag) {
        if (error.isEmpty())
            std::abort();
        return 0;
    }
    applyTo<KMTextBox::KMText>(*bag);
    applyTo<QVTextMultiline::QVTextArea>(*bag);
    return 0;
}
