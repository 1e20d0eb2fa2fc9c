#include "engine/ui/graphic.h"
