// The embedded resources of the main program: images and translations are
// added to this library by resources/CMakeLists.txt.
namespace KmResources {
int linked() { return 1; }
}
