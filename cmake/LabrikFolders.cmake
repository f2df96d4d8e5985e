# labrik_folder_target(<target> <folder>), called in the folder's own CMakeLists.txt.
# The folder's headers are seen as "<folder>/Name.h" through an include root of its own in the
# build tree: a target sees the headers of its own folder and of the targets it links, and
# nothing else, so an include that runs against the direction of the layers fails to build.
function(labrik_folder_target target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
