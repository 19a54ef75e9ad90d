// The version of zunta and of its package, set here and nowhere else: the
// sign-off line shows it and the build reads it from this line for the
// package.
#pragma once

#define ZUNTA_VERSION "2.0"
