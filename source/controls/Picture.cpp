#include "Picture.h"

#include "PictureResources.h"

TPicture LoadSharedPicture(const std::string& name) { return TPicture(LoadPicture(name).release()); }
