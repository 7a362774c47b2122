# varnoq_folder_library(NAME [QT] DEPS ...): a static library of every .cpp in the current
# folder, or an interface library while the folder holds none yet.
function(varnoq_folder_library name)
  cmake_parse_arguments(arg "QT" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_DEPS})
    if(arg_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_DEPS})
  endif()
endfunction()

# varnoq_test_folder(NAME LABEL DEPS ...): one GoogleTest executable of every .cpp in the
# current folder, its tests registered with CTest under LABEL.
function(varnoq_test_folder name label)
  cmake_parse_arguments(arg "QT" "" "DEPS;ENV" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${arg_DEPS} GTest::gtest GTest::gmock)
  if(arg_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  gtest_discover_tests(${name} PROPERTIES LABELS ${label} ENVIRONMENT "${arg_ENV}"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# varnoq_embed_resource(TARGET NAME FILE): an OBJECT library TARGET whose generated source
# registers the bytes of FILE as the program resource NAME when the program starts. Linked
# into an executable, its object is always kept, so the resource is there. FILE may be made
# by a custom command of the same folder.
function(varnoq_embed_resource target name file)
  get_filename_component(input ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}.cpp)
  add_custom_command(
    OUTPUT ${generated}
    COMMAND embed ${name} ${input} ${generated}
    DEPENDS embed ${input}
    COMMENT "Embedding ${name}"
    VERBATIM)
  add_library(${target} OBJECT ${generated})
  target_link_libraries(${target} PUBLIC platform_system)
endfunction()
