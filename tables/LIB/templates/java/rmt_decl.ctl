
/*
 * The business interface of %_component_name%.
 * %_component_description%
 */
%_interface_type%
public interface %_component_name%Remote
{
