# Unity builds: each target's C++ sources compiled a batch at a time as one file, so the headers
# they share (the tests' GoogleTest and JSON above all) are read, and their templates made, once a
# batch; a full build takes about half as long. The combined files name their sources by a path
# relative to themselves, so two clones of the tree in different folders write the same files and
# the compiler cache serves both (CMake's own unity files name them by absolute path). A source's
# names at file scope must differ from those of its batch-mates.
option(QH_UNITY "Compile each target's C++ sources in batches of eight (off: quicker rebuilds of one file)" ON)
set(QH_UNITY_BATCH 8)

# Replaces the C++ sources of `target` by combined files of up to QH_UNITY_BATCH sources each,
# written under the target's build folder; a batch of one keeps its source as it is.
# A target whose QH_UNITY property is OFF keeps its sources as they are.
function(qh_unity target)
  get_target_property(unity ${target} QH_UNITY)
  if(DEFINED unity AND NOT unity AND NOT unity STREQUAL "unity-NOTFOUND")
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(out_dir ${binary_dir}/unity)
  set(kept "")
  set(batch "")
  set(count 0)
  foreach(source IN LISTS sources)
    # Generator expressions (another target's objects) and non-C++ files (resources) stay.
    if(source MATCHES "\\$<" OR NOT source MATCHES "\\.cpp$")
      list(APPEND kept ${source})
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE path)
    # A source that includes <windows.h> is compiled alone: the macros it defines (TRANSPARENT,
    # min, max and the like) would break its batch-mates' names.
    file(STRINGS ${path} windows_include REGEX "^[ \t]*#[ \t]*include[ \t]*<[Ww]indows\\.h>")
    if(windows_include)
      list(APPEND kept ${path})
      continue()
    endif()
    list(APPEND batch ${path})
    list(LENGTH batch size)
    if(size EQUAL QH_UNITY_BATCH)
      _qh_unity_write(${target} ${count} "${batch}" ${out_dir} kept)
      math(EXPR count "${count} + 1")
      set(batch "")
    endif()
  endforeach()
  if(batch)
    _qh_unity_write(${target} ${count} "${batch}" ${out_dir} kept)
  endif()
  set_property(TARGET ${target} PROPERTY SOURCES ${kept})
endfunction()

function(_qh_unity_write target index batch out_dir kept_var)
  set(kept ${${kept_var}})
  list(LENGTH batch size)
  if(size EQUAL 1)
    list(APPEND kept ${batch})
  else()
    set(content "// Made by cmake/Unity.cmake: the sources of ${target}, batch ${index}.\n")
    foreach(path IN LISTS batch)
      file(RELATIVE_PATH relative ${out_dir} ${path})
      string(APPEND content "#include \"${relative}\"\n")
    endforeach()
    set(file ${out_dir}/${target}_${index}.cpp)
    # Written only when it changes, so a new configure rebuilds nothing.
    file(CONFIGURE OUTPUT ${file} CONTENT "${content}" @ONLY)
    list(APPEND kept ${file})
  endif()
  set(${kept_var} ${kept} PARENT_SCOPE)
endfunction()

# Every compiled target below `dir`, its subfolders included.
function(qh_unity_directory dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY)$")
      qh_unity(${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    qh_unity_directory(${subdir})
  endforeach()
endfunction()
