/*
 * Passes SDL text events to the focused InputField and switches SDL's text entry on and off.
 * Before Install, Start and Stop only record the active flag.
 */
#include "platform/widgets/TextInput.h"

#include <SDL.h>

#include "platform/widgets/InputField.h"
#include "platform/window/Window.h"

void TextInput::Install(Window& window) {
    installed_ = true;
    // SDL may begin with text entry already on, so it stays off until Start.
    SDL_StopTextInput();
    window.OnEvent([](const void* event) { HandleEvent(event); });
}

void TextInput::HandleEvent(const void* event) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(event);
    InputField* field = InputField::Focused();
    // Text arriving without a focused field is dropped.
    if (!field) return;
    if (e.type == SDL_TEXTINPUT) field->InsertText(e.text.text);
    else if (e.type == SDL_TEXTEDITING) field->SetComposition(e.edit.text);
}

void TextInput::Start(int x, int y, int w, int h) {
    active_ = true;
    if (!installed_) return;
    SDL_Rect r{x, y, w, h};
    SDL_SetTextInputRect(&r);
    SDL_StartTextInput();
}

void TextInput::Stop() {
    active_ = false;
    if (installed_) SDL_StopTextInput();
}
