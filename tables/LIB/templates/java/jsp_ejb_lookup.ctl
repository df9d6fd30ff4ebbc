</table>
<input type="submit" value="%_method_name%"/>
</form>
<%
    if ("POST".equals(request.getMethod())) {
        %_component_name%Remote bean = (%_component_name%Remote) lookUp("%_JNDI_path%%_component_name%");
        In_%_method_name% in = new In_%_method_name%();
