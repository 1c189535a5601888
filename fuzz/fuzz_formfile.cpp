// libFuzzer target over the test container's form files: bytes read as a
// form and, when they read, opened on a form with the real controls, as
// "Archivo → Abrir" does. A file that cannot be opened must say why and
// leave the open form as it was; a form that opens must save what it
// opened and open that again to the same controls.

#include "Control.h"
#include "ControlRegistry.h"
#include "DesignForm.h"
#include "FormFile.h"
#include "PropertyBag.h"

#include <QApplication>

#include <cstdint>
#include <cstdlib>

using ControlKit::FormFile;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

QApplication &application()
{
    static int argc = 1;
    static char name[] = "fuzz_formfile";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication instance(argc, argv);
    return instance;
}

QList<ControlKit::PropertyBag> bagsOf(const FormFile &content)
{
    QList<ControlKit::PropertyBag> bags;
    for (const ControlKit::FormControlEntry &entry : content.controls)
        bags.append(entry.properties);
    return bags;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    application();
    static const ControlKit::ControlRegistry registry({QStringLiteral(ZUNEL_CONTROL_DIR)});
    static TestContainer::DesignForm form(registry);
    static const FormFile openContent = [] {
        form.insertControl(QStringLiteral("KMTextBox.KMText"), QPoint(10, 10));
        return form.content();
    }();
    const QList<ControlKit::Control *> open = form.controls();

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString error;
    const std::optional<FormFile> content = ControlKit::FormFile::parse(bytes, &error);
    if (!content) {
        check(!error.isEmpty());
        return 0;
    }
    if (!form.loadContent(*content, &error)) {
        check(!error.isEmpty());
        check(form.controls() == open);
        return 0;
    }
    check(form.controls().size() == content->controls.size());

    // What the form saves, it opens again to the same controls.
    const FormFile saved = form.content();
    check(form.loadContent(saved, &error));
    const FormFile again = form.content();
    check(bagsOf(again) == bagsOf(saved));
    for (qsizetype i = 0; i < saved.controls.size(); ++i) {
        check(again.controls.at(i).name == saved.controls.at(i).name);
        check(again.controls.at(i).twips == saved.controls.at(i).twips);
    }

    // Back to the one control, for the next input.
    check(form.loadContent(openContent, &error));
    return 0;
}
