// A file that names game folders without including them must not be reported:
// #include "ui/UIMainManager.h" (in a comment, not at the start of a line)
#include "platform/scene/World.h"
#include "platform/render/data_texture.h"
static const char* kWhere = "#include \"run/HeroAction.h\"";
