# The administrative templates of the saver's policies, made from the settings table by
# tools/policy_templates built for the build machine (as model_inspect is, cmake/art.cmake).
# WHIRL_POLICY_TEMPLATES names the folder that holds them: Whirlmark.admx and
# en-US/Whirlmark.adml. The medium copies it to policies/; so does any other package.
set(WHIRL_POLICY_TEMPLATES ${CMAKE_BINARY_DIR}/policies)
set(policy_tool_dir ${PROJECT_SOURCE_DIR}/tools/policy_templates)
whirl_host_tool(policy_templates
  INCLUDES ${policy_tool_dir} ${PROJECT_SOURCE_DIR}/saver/host ${PROJECT_SOURCE_DIR}/saver/scene
  SOURCES ${policy_tool_dir}/main.cpp ${policy_tool_dir}/policy_templates.cpp ${PROJECT_SOURCE_DIR}/saver/host/settings.cpp
  HEADERS ${policy_tool_dir}/policy_templates.h ${PROJECT_SOURCE_DIR}/saver/host/settings.h
          ${PROJECT_SOURCE_DIR}/saver/host/config_dialog_ids.h ${PROJECT_SOURCE_DIR}/saver/scene/texture_names.h)
set(policy_tool ${policy_templates_host})
add_custom_command(OUTPUT ${WHIRL_POLICY_TEMPLATES}/Whirlmark.admx ${WHIRL_POLICY_TEMPLATES}/en-US/Whirlmark.adml
  COMMAND ${policy_tool} ${WHIRL_POLICY_TEMPLATES}
  DEPENDS ${policy_tool}
  COMMENT "Administrative templates in ${WHIRL_POLICY_TEMPLATES}" VERBATIM)
add_custom_target(policy_templates DEPENDS ${WHIRL_POLICY_TEMPLATES}/Whirlmark.admx)
