#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Every text a user reads is written in English where it is used and marked, so that lupdate
// gathers it into the catalogues translations/quorvane_LANG.ts; the build embeds them in the
// program, and the language chosen at start (see Translations) decides which one speaks.
//
// How to mark a text:
// - In the core (no Qt), with the macros below, and shown through translated():
//       platform::translated(QV_TRANSLATE_NOOP("DocTree", "The memo root becomes “%1”."),
//                            {path})
//   The first argument is the context, the class or table the text belongs to. A table keeps
//   UserText values made with the same macros and translates them where they are shown.
// - In Qt code, tr() in a class with Q_OBJECT or Q_DECLARE_TR_FUNCTIONS, or
//   QCoreApplication::translate(context, text) elsewhere; a core UserText becomes a QString
//   with toQString(translated(text)).
// - A sentence is one text with %1 to %9 for what varies, never pieces glued together. A text
//   whose words follow a count is marked with QV_TRANSLATE_N_NOOP (tr's third argument in Qt
//   code) and holds the count as %n: "%n note(s) link here"; each catalogue gives its language's
//   forms, English's own in translations/quorvane_en.ts, which holds only those. Two texts
//   with the same English but another meaning are told apart with a disambiguation
//   (QV_TRANSLATE_NOOP3, or tr's second argument); a line "//: ..." just before the text is a
//   word for the translator.
//
// After adding or changing a text, refresh the catalogues with
//       make translations     (the build target update_translations, which runs lupdate)
// and fill in every translation the .ts files then mark unfinished (Qt Linguist, or by hand).
// The test Catalogues.EveryMarkedTextHasItsTranslation fails while one is missing.
#define QV_TRANSLATE_NOOP(context, source) (::platform::UserText{u"" source, context, nullptr})
#define QV_TRANSLATE_NOOP3(context, source, disambiguation)                                        \
    (::platform::UserText{u"" source, context, disambiguation})
#define QV_TRANSLATE_N_NOOP(context, source)                                                       \
    (::platform::UserText{u"" source, context, nullptr, true})

namespace platform {

// A marked text: its English as written and where the catalogues file it. One without a
// context is not words (a name, a version) and is shown as written in every language.
struct UserText {
    std::u16string_view source;
    const char* context = nullptr;
    const char* disambiguation = nullptr;
    bool counted = false; // holds %n, shown with translated(text, n)

    static constexpr UserText asWritten(std::u16string_view text) { return {text}; }
    bool empty() const { return source.empty(); }
};

// The text in the user's language: the installed translator's, else the English source.
std::u16string translated(const UserText& text);
// The same with %1 .. %9 replaced by the arguments in one pass, so that an argument holding "%2"
// stays as it is. A marker without an argument stays as written.
std::u16string translated(const UserText& text,
                          std::initializer_list<std::u16string_view> arguments);
// A counted text in the form for n, its %n written as n.
std::u16string translated(const UserText& text, int n,
                          std::initializer_list<std::u16string_view> arguments = {});
std::u16string withArguments(std::u16string_view text,
                             std::initializer_list<std::u16string_view> arguments);

// What translated() asks, with n for a counted text and -1 otherwise; the program installs Qt's
// catalogues at start (Translations). Returns the translator it replaces; nullptr restores the
// English sources.
using Translator = std::u16string (*)(const UserText& text, int n);
Translator setTranslator(Translator translator);

} // namespace platform
