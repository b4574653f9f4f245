# One library a layer. velkorin_layer() makes it from its folders and states
# what it may use; the libraries it links are the only layers whose headers
# its files may include. A check at build time fails the build when a file
# includes a header of a layer its library does not reach.
#
#   velkorin_layer(NAME [OBJECT] FOLDERS dir... [SOURCES file...] [LINKS layer...]
#                  [EXCLUDE file...])
#
# FOLDERS are the layer's folders (their *.cpp are its sources unless SOURCES
# names them); LINKS are the libraries it uses, layers or others.

set(VELKORIN_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_includes.cmake)

function(velkorin_layer name)
  cmake_parse_arguments(L "OBJECT" "" "FOLDERS;SOURCES;LINKS;EXCLUDE" ${ARGN})

  set(sources ${L_SOURCES})
  set(checked)
  foreach(folder ${L_FOLDERS})
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
    file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    if(NOT L_SOURCES)
      list(APPEND sources ${found})
    endif()
    list(APPEND checked ${found} ${headers})
  endforeach()
  foreach(excluded ${L_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${excluded})
    list(REMOVE_ITEM checked ${CMAKE_SOURCE_DIR}/${excluded})
  endforeach()

  # The folders this layer may include: its own and those of every layer it
  # reaches through its links.
  set(allowed ${L_FOLDERS})
  foreach(link ${L_LINKS})
    get_property(reached GLOBAL PROPERTY VELKORIN_REACHES_${link})
    list(APPEND allowed ${reached})
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VELKORIN_REACHES_${name} ${allowed})

  if(L_OBJECT)
    add_library(${name} OBJECT ${sources})
    set(scope PUBLIC)
  elseif(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${CMAKE_SOURCE_DIR})
  if(L_LINKS)
    target_link_libraries(${name} ${scope} ${L_LINKS})
  endif()

  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DLAYER=${name}
            "-DALLOWED=${allowed}" "-DFILES=${checked}" -DSTAMP=${stamp}
            -P ${VELKORIN_LAYER_CHECK}
    DEPENDS ${checked} ${VELKORIN_LAYER_CHECK}
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_includes DEPENDS ${stamp})
  add_dependencies(${name} ${name}_includes)
endfunction()
